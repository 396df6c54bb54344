/*
 * Supports the objective tests with two journal writers and a level fixture. Each watcher
 * registers one typed handler per event it cares about and turns each event into a single journal
 * line through describe and quoted. LevelFixture registers the game script functions once per
 * suite, then for each test builds the world on the script layer, puts a HudWatcher on the
 * initialised HUD, and installs player stats whose current level is one fresh record. TearDown
 * drops the world before the base fixture ends and then checks that the global objectives went
 * with their layer. Convoy definitions are compiled on the first addConvoy and reused after that.
 */
#include "game/Level/support/ObjectiveTestSupport.h"

#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Level/cGameScriptApi.h"
#include "Game/Map/cPathObject.h"
#include "content/GlaSourceCompiler.h"
#include "core/zEventHandlerT.h"
#include "files/zMemoryStream.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <algorithm>

namespace objectivetest {

namespace {

// "A 2": the objective's name and state, "none" without one.
std::string describe(zObject* object) {
    // When asObjective yields null, the line reads "none"; otherwise the state is printed as its
    // number, e.g. "A 2".
    cObjective* objective = asObjective(object);
    return objective ? toNarrow(objective->getName()) + " " + std::to_string(objective->state) : "none";
}

std::string quoted(const zString& text) {
    // Produces a leading space and single quotes, so the text Done becomes " 'Done'" and follows
    // the objective directly.
    return " '" + toNarrow(text) + "'";
}

// A convoy element on the road "ConvoyRoad", which the level gets with the first convoy.
const char* const kConvoySource = "template \"Convoy\"\nend\nscene \"Level\"\n    state \"Main\"\n"
                                  "        gameObj \"Convoy\"\n            template \"Convoy\"\n"
                                  "            prop element \"Path\" \"ConvoyRoad\"\n        end\n"
                                  "        path \"ConvoyRoad\"\n            point 0 0\n            point 0 40\n"
                                  "        end\n    end\nend\n";
// Radius of the static sphere every target gets.
constexpr float kTargetRadius = 1.0f;

} // namespace

template <typename Watcher, typename Event>
static void watch(Watcher* watcher, void (Watcher::*handler)(Event*)) {
    // addEventHandler hands back the handler it stores, and that same handler is then registered;
    // the two calls happen together for each event type.
    watcher->registerEventHandler(watcher->addEventHandler(new zEventHandlerT<Watcher, Event>(watcher, handler)));
}

HudWatcher::HudWatcher(Journal& journal) : m_journal(journal) {
    // The watcher is named and watches seven event types, one handler each.
    setName(u"HudWatcher");
    watch(this, &HudWatcher::onActivated);
    watch(this, &HudWatcher::onComplete);
    watch(this, &HudWatcher::onFailed);
    watch(this, &HudWatcher::onStop);
    watch(this, &HudWatcher::onShowNew);
    watch(this, &HudWatcher::onDestroyed);
    watch(this, &HudWatcher::onEnding);
}

void HudWatcher::onActivated(cEventObjectiveActivated* event) {
    m_journal.push_back("activated " + describe(event->objective));
}

void HudWatcher::onComplete(cEventObjectiveComplete* event) {
    m_journal.push_back("complete " + describe(event->objective.get()) + quoted(event->text));
}

void HudWatcher::onFailed(cEventObjectiveFailed* event) {
    m_journal.push_back("failed " + describe(event->objective.get()) + quoted(event->text));
}

void HudWatcher::onStop(cEventStopObjectiveTimer* event) {
    m_journal.push_back("stop " + describe(event->objective.get()));
}

void HudWatcher::onShowNew(cEventShowNewObjective* event) {
    // The extraction flag chooses the prefix; the same event otherwise reads "new".
    m_journal.push_back((event->extraction ? "extraction " : "new ") + describe(event->objective));
}

void HudWatcher::onDestroyed(cEventShowObjectiveObjectDestroyed* event) {
    m_journal.push_back("destroyed " + describe(event->objective));
}

void HudWatcher::onEnding(cEventGotEndingLevel* event) {
    m_journal.push_back(event->won ? "ending won" : "ending lost");
}

OwnHandlerWatcher::OwnHandlerWatcher(Journal& journal) : m_journal(journal) {
    watch(this, &OwnHandlerWatcher::onComplete);
    watch(this, &OwnHandlerWatcher::onFailed);
    watch(this, &OwnHandlerWatcher::onTimedOut);
}

void OwnHandlerWatcher::onComplete(cEventObjectiveComplete* event) {
    m_journal.push_back("own complete " + describe(event->objective.get()) + quoted(event->text));
}

void OwnHandlerWatcher::onFailed(cEventObjectiveFailed* event) {
    m_journal.push_back("own failed " + describe(event->objective.get()) + quoted(event->text));
}

void OwnHandlerWatcher::onTimedOut(cEventObjectiveTimedOut*) {
    // The line names the object the component sits on, not an objective from the event.
    m_journal.push_back("own timed out " + toNarrow(getWorldObj()->getName()));
}

void LevelFixture::SetUpTestSuite() {
    ScriptWorldFixture::SetUpTestSuite();
    // The game functions go onto the VM state after the base suite set-up and stay for every test
    // in the suite.
    registerGameScriptApi(getScriptVM().getState());
}

void LevelFixture::SetUp() {
    ScriptWorldFixture::SetUp();
    // The world is built on the script layer before the HUD is initialised and given the watcher.
    buildWorld(layer.get());
    hud->initialise();
    hudWatcher = new HudWatcher(journal);
    hud->addObject(hudWatcher);

    gPlayerStats = new cPlayerStats();
    // Any level records are cleared and one is added, and currentLevel 0 points at it, so
    // levelRecord() always finds a record.
    gPlayerStats->levels.clear();
    gPlayerStats->levels.push_back(std::make_unique<cLevelRecord>());
    gPlayerStats->currentLevel = 0;
}

void LevelFixture::TearDown() {
    // The level layer belongs to the script world, the HUD layer to the world.
    dropWorld(true);
    ScriptWorldFixture::TearDown();
    EXPECT_TRUE(gObjectives.empty()) << "objectives go with their layer";
    EXPECT_EQ(gCurrentObjective, nullptr);
    // Convoy definitions are reset so the next test's first addConvoy compiles and adds a road
    // again.
    convoyDefinitions.reset();
    delete gPlayerStats;
    gPlayerStats = nullptr;
}

cObjective* LevelFixture::addObjective(const char* name, const std::string& scriptText) {
    auto* objective = new cObjective();
    objective->setName(zString(name));
    // With empty text no script component is added.
    if (!scriptText.empty())
        objective->addComponent(new zScriptComponent(load(scriptText)));
    layer->addObject(objective);
    return objective;
}

void LevelFixture::watchOwnHandlers(cObjective* objective) {
    objective->addComponent(new OwnHandlerWatcher(journal));
}

cVorlashObject* LevelFixture::addTarget(const char* name) {
    auto* target = new cVorlashObject();
    target->setName(zString(name));
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    body->addShape(new zCollisionSphere2(kTargetRadius));
    target->addComponent(body);
    layer->addObject(target);
    return target;
}

cConvoyManager* LevelFixture::addConvoy(const char* name, int vehicleCount) {
    // The first call compiles the source, reads the set from a memory stream named as a .cgla
    // file, and adds the road path from (0, 0) to (0, 40); later calls reuse both.
    if (!convoyDefinitions) {
        std::vector<uint8_t> bytes =
            content::GlaSourceCompiler::compile(content::SourceText("convoys.gla", kConvoySource));
        zMemoryStream stream(bytes.data(), (uint32_t)bytes.size());
        stream.setName(u"res/objects/convoys.cgla");
        convoyDefinitions.reset(readGlaSet(stream, {}));
        auto* road = new cPathObject({zVec2f(0, 0), zVec2f(0, 40)}, false);
        road->setName(u"ConvoyRoad");
        layer->addObject(road);
    }
    // The convoy element is looked up by name in the first state of scene "Level".
    cGlaElement* element = convoyDefinitions->findScene(u"Level")->getStates().front()->findOther(u"Convoy");
    auto* convoy = new cConvoyManager(*static_cast<cGlaElementGameObj*>(element));
    convoy->setName(zString(name));
    // A moving group keeps the convoy going once it is started.
    cConvoyManager::Group group;
    group.moving = true;
    group.groupSpeed = 1.0f;
    for (int i = 0; i < vehicleCount; ++i) {
        // Vehicle names join the convoy name, "Vehicle" and the index, e.g. "C" with index 0 gives
        // "CVehicle0".
        cVorlashObject* vehicle = addTarget((std::string(name) + "Vehicle" + std::to_string(i)).c_str());
        convoy->vehicles.emplace_back(vehicle);
        cConvoyManager::Member member;
        member.vehicle = vehicle;
        group.members.push_back(member);
    }
    convoy->groups.push_back(group);
    // Both counts start equal to vehicleCount, so a new convoy reports no dead.
    convoy->initialCount = vehicleCount;
    convoy->liveCount = vehicleCount;
    // Only scripts start it; coming into view does not.
    convoy->scriptActivated = true;
    layer->addObject(convoy);
    return convoy;
}

cLevelRecord& LevelFixture::levelRecord() {
    return *gPlayerStats->getCurrentLevel();
}

int LevelFixture::countComponents(zWorld2Obj* object, const zClass* record) {
    std::vector<zComponent*> found;
    // Counts every component of the given class found on the object.
    object->findComponents(record, found);
    return (int)found.size();
}

} // namespace objectivetest
