#include "game/Level/support/ObjectiveTestSupport.h"

#include "Game/Base/Events/cObjectiveEvents.h"
#include "Game/Base/cLevelRecord.h"
#include "Game/Base/cPlayerStats.h"
#include "Game/Level/cGameScriptApi.h"
#include "core/zEventHandlerT.h"

#include <algorithm>

namespace objectivetest {

Z_DEFINE_CLASS(TestGlow, zComponent2)
Z_DEFINE_CLASS(TestConvoy, cVorlashObject)

namespace {

// "A 2": the objective's name and state, "none" without one.
std::string describe(zObject* object) {
    cObjective* objective = asObjective(object);
    return objective ? toNarrow(objective->getName()) + " " + std::to_string(objective->state) : "none";
}

std::string quoted(const zString& text) {
    return " '" + toNarrow(text) + "'";
}

TestConvoy& convoyOf(const zWorld2Obj* object) {
    return *static_cast<TestConvoy*>(const_cast<zWorld2Obj*>(object));
}

} // namespace

template <typename Watcher, typename Event>
static void watch(Watcher* watcher, void (Watcher::*handler)(Event*)) {
    watcher->registerEventHandler(watcher->addEventHandler(new zEventHandlerT<Watcher, Event>(watcher, handler)));
}

HudWatcher::HudWatcher(Journal& journal) : m_journal(journal) {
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
    m_journal.push_back("own timed out " + toNarrow(getWorldObj()->getName()));
}

bool TestConvoyLink::isConvoy(const zWorld2Obj* object) const {
    return object->isKindOf(TestConvoy::getStaticClass());
}

void TestConvoyLink::collectLivingVehicles(zWorld2Obj* convoy, std::vector<zWorld2Obj*>& out) const {
    for (const zWeakRefT<zWorld2Obj>& vehicle : convoyOf(convoy).vehicles)
        if (vehicle)
            out.push_back(vehicle.get());
}

int32_t TestConvoyLink::getInitialCount(const zWorld2Obj* convoy) const {
    return convoyOf(convoy).initialCount;
}

int32_t TestConvoyLink::getAliveCount(const zWorld2Obj* convoy) const {
    const std::vector<zWeakRefT<zWorld2Obj>>& vehicles = convoyOf(convoy).vehicles;
    return (int32_t)std::count_if(vehicles.begin(), vehicles.end(),
                                  [](const zWeakRefT<zWorld2Obj>& vehicle) { return (bool)vehicle; });
}

bool TestConvoyLink::isActive(const zWorld2Obj* convoy) const {
    return convoyOf(convoy).active;
}

void TestConvoyLink::setActive(zWorld2Obj* convoy, bool active) {
    convoyOf(convoy).active = active;
}

void TestConvoyLink::setAllowDeactivation(zWorld2Obj* convoy, bool allow) {
    convoyOf(convoy).allowDeactivation = allow;
}

void TestConvoyLink::setVehiclesActive(zWorld2Obj* convoy, bool active) {
    convoyOf(convoy).vehicleSwitches.push_back(active ? "on" : "off");
}

void LevelFixture::SetUpTestSuite() {
    ScriptWorldFixture::SetUpTestSuite();
    registerGameScriptApi(getScriptVM().getState());
}

void LevelFixture::SetUp() {
    ScriptWorldFixture::SetUp();
    world = std::make_unique<zWorld2>();
    layer->setName(u"Main");
    world->addLayer(layer.get());
    hudLayer = new zWorld2Layer();
    hudLayer->setName(u"HUD");
    world->addLayer(hudLayer);
    hudLayer->initialise();
    hud = new HudWatcher(journal);
    hudLayer->addObject(hud);
    glows = std::make_unique<TestGlowLink>();
    convoys = std::make_unique<TestConvoyLink>();

    gPlayerStats = new cPlayerStats();
    gPlayerStats->levels.clear();
    gPlayerStats->levels.push_back(std::make_unique<cLevelRecord>());
    gPlayerStats->currentLevel = 0;
}

void LevelFixture::TearDown() {
    // The level layer belongs to the script world, the HUD layer to the world.
    world->removeLayer(layer.get());
    world.reset();
    ScriptWorldFixture::TearDown();
    EXPECT_TRUE(gObjectives.empty()) << "objectives go with their layer";
    EXPECT_EQ(gCurrentObjective, nullptr);
    glows.reset();
    convoys.reset();
    delete gPlayerStats;
    gPlayerStats = nullptr;
}

cObjective* LevelFixture::addObjective(const char* name, const std::string& scriptText) {
    auto* objective = new cObjective();
    objective->setName(zString(name));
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
    layer->addObject(target);
    return target;
}

TestConvoy* LevelFixture::addConvoy(const char* name, int vehicleCount) {
    auto* convoy = new TestConvoy();
    convoy->setName(zString(name));
    for (int i = 0; i < vehicleCount; ++i)
        convoy->vehicles.emplace_back(addTarget((std::string(name) + "Vehicle" + std::to_string(i)).c_str()));
    convoy->initialCount = vehicleCount;
    layer->addObject(convoy);
    return convoy;
}

cLevelRecord& LevelFixture::levelRecord() {
    return *gPlayerStats->getCurrentLevel();
}

int LevelFixture::countComponents(zWorld2Obj* object, const zClass* record) {
    std::vector<zComponent*> found;
    object->findComponents(record, found);
    return (int)found.size();
}

} // namespace objectivetest
