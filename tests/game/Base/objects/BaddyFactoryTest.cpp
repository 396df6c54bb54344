// Enemy objects from definitions: the maker chosen by the template, the
// error box for templates that make nothing, and placement from level
// elements. Makers here stand in for the higher layers' classes.

#include "game/support/DefinitionBuilder.h"
#include "game/support/InstalledLevelResources.h"
#include "gla/support/GlaAssetFixture.h"
#include "support/CapturedStderr.h"
#include "support/LogCapture.h"

#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Base/objects/cVorlashObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using gametest::DefinitionBuilder;

// The arguments one maker call received.
struct Request {
    cGlaScene* definition;
    zVec2f position;
    float angle;
    int32_t team;
};

// The five templates that have makers while a RecordingMakers lives.
const char16_t* const kTemplates[] = {u"Building - Def", u"Soldier - Def", u"Vehicle - Def", u"Train - Def",
                                     u"Plane - Def"};

// Installs a recording maker for every template that makes objects while it
// lives; the objects made are its own.
struct RecordingMakers {
    // Each lambda captures this, so every call records into this instance. The makers must be
    // uninstalled before the instance dies, which the destructor does.
    RecordingMakers() {
        for (const char16_t* name : kTemplates)
            installBaddyMaker(name, [this](cGlaScene* definition, const zVec2f& position, float angle,
                                           int32_t team) {
                requests.push_back(Request{definition, position, angle, team});
                // The made vector owns each object; the caller gets only a raw pointer.
                made.emplace_back(new cVorlashObject());
                made.back()->setTeam(team);
                return made.back().get();
            });
    }
    // Installing an empty cBaddyMaker removes the recorder's lambdas, so later code cannot call
    // into a destroyed instance.
    ~RecordingMakers() {
        for (const char16_t* name : kTemplates)
            installBaddyMaker(name, cBaddyMaker());
    }

    std::vector<Request> requests;
    std::vector<std::unique_ptr<cVorlashObject>> made;
};

class BaddyFactoryTest : public ::testing::Test {
protected:
    RecordingMakers makers;
    // The references alias the vectors of makers. makers is declared first, so it is constructed
    // before they bind.
    std::vector<Request>& requests = makers.requests;
    std::vector<std::unique_ptr<cVorlashObject>>& made = makers.made;
};

TEST_F(BaddyFactoryTest, EachDefinitionTemplateGoesToItsMakerWithThePlacementAndTeam) {
    for (const char16_t* name : kTemplates) {
        DefinitionBuilder definition(name);
        requests.clear();
        cVorlashObject* object = createBaddyFromDef(definition.scene, zVec2f(3, 4), 0.5f, 1);
        // Each template leads to exactly one maker call, with the placement and team passed
        // through unchanged.
        ASSERT_EQ(requests.size(), 1u) << toNarrow(zString(name));
        EXPECT_EQ(object, made.back().get());
        EXPECT_EQ(requests[0].definition, definition.scene);
        EXPECT_EQ(requests[0].position, zVec2f(3, 4));
        EXPECT_EQ(requests[0].angle, 0.5f);
        EXPECT_EQ(requests[0].team, 1);
        // The made object is not placed in any layer.
        EXPECT_EQ(object->getLayer(), nullptr) << "the caller adds it";
    }
    // A null definition yields null.
    EXPECT_EQ(createBaddyFromDef(nullptr, zVec2f(), 0.0f, 0), nullptr);
}

TEST_F(BaddyFactoryTest, OtherTemplatesShowTheErrorBoxAndMakeNothing) {
    struct Case {
        const char16_t* templateName;
        const char* text;
    } cases[] = {{u"Tank - Def", "Object def of type [Tank - Def] has not been implemented."},
                 {u"vehicle - def", "Object def of type [vehicle - def] has not been implemented."}};
    for (const Case& c : cases) {
        DefinitionBuilder definition(c.templateName);
        cVorlashObject* object = nullptr;
        const std::string output = testsupport::capturedStderr(
            [&] { object = createBaddyFromDef(definition.scene, zVec2f(), 0.0f, 1); });
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(testsupport::occurrences(output, "Creating Object Error"), 1) << output;
        EXPECT_EQ(testsupport::occurrences(output, c.text), 1) << output;
    }
    EXPECT_TRUE(requests.empty());
}

TEST_F(BaddyFactoryTest, AKnownTemplateWithoutAMakerIsLoggedAndMakesNothing) {
    // Installing an empty maker for a known template removes it. Creating from that template then
    // logs an error and returns null.
    installBaddyMaker(u"Train - Def", cBaddyMaker());
    DefinitionBuilder definition(u"Train - Def");
    testsupport::LogCapture log;
    EXPECT_EQ(createBaddyFromDef(definition.scene, zVec2f(), 0.0f, 1), nullptr);
    EXPECT_EQ(log.countStartingWith("ERROR: no maker installed for object definitions of type [Train - Def]"), 1);
    // A template with no known maker slot rejects the install: it returns false and logs an error.
    EXPECT_FALSE(installBaddyMaker(u"Tank - Def", [](cGlaScene*, const zVec2f&, float, int32_t) {
        return static_cast<cVorlashObject*>(nullptr);
    }));
    EXPECT_EQ(log.countStartingWith("ERROR: no object is made from definitions of type [Tank - Def]"), 1);
}

// Level elements over the definition scenes of a current level.
class SpawnTest : public glatest::GlaAssetFixture {
protected:
    void SetUp() override {
        GlaAssetFixture::SetUp();
        level.reset(new gametest::InstalledLevelResources());
        // Points the level's object definitions at the builder's scene set, where "Baddy - " names
        // are looked up.
        level->record->objectsSet = &definition.scenes.set;
    }
    void TearDown() override {
        // The level resources go before the base teardown.
        level.reset();
        GlaAssetFixture::TearDown();
    }
    // A game-object element of the template whose "Scene" names the definition.
    cGlaElementGameObj* addElement(const zString& templateName, const zVec2f& position, float degrees) {
        // Each element goes into a state added to the level scene.
        cGlaSceneState* state = glatest::SceneBuilder::addState(*levelScene, u"Level", 1);
        std::unique_ptr<cGlaElementGameObj> element(new cGlaElementGameObj());
        element->setName(u"Placed");
        element->glaTemplate = definition.templateNamed(templateName);
        // Position and rotation are keyed at time 0; spawnBaddy takes its placement from these
        // keys.
        element->position.addKey(0, position);
        element->rotation.addKey(0, degrees);
        std::unique_ptr<cGlaPropRefScene> scene(new cGlaPropRefScene());
        scene->setName(u"Scene");
        // Names the scene "Definition", which getSceneProp resolves to definition.scene (checked
        // in the first spawn test).
        scene->target = u"Definition";
        scene->context = state;
        element->addProp(std::move(scene));
        // The state takes ownership; the returned pointer stays owned by it.
        return static_cast<cGlaElementGameObj*>(state->addOther(std::move(element)));
    }

    RecordingMakers makers;
    std::vector<Request>& requests = makers.requests;
    std::vector<std::unique_ptr<cVorlashObject>>& made = makers.made;
    // Members are initialised in declaration order, so definition exists before levelScene adds a
    // scene to it.
    DefinitionBuilder definition{u"Vehicle - Def"};
    cGlaScene* levelScene = definition.scenes.addScene(u"Level");
    std::unique_ptr<gametest::InstalledLevelResources> level;
};

TEST_F(SpawnTest, AVehicleElementSpawnsItsSceneOnTheEnemySideAtTheNegatedRotation) {
    cGlaElementGameObj* element = addElement(u"Vehicle", zVec2f(7, -2), 90.0f);
    ASSERT_EQ(element->getSceneProp(u"Scene"), definition.scene);
    cVorlashObject* object = spawnBaddy(element);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(object, made.back().get());
    EXPECT_EQ(requests[0].definition, definition.scene);
    EXPECT_EQ(requests[0].position, zVec2f(7, -2));
    // Degrees are negated and converted: 90 gives -π/2. The team is always TEAM_ENEMY, whatever
    // the element.
    EXPECT_FLOAT_EQ(requests[0].angle, -1.5707964f);
    EXPECT_EQ(requests[0].team, cVorlashObject::TEAM_ENEMY);
}

TEST_F(SpawnTest, ABaddyTemplateNamesTheDefinitionInTheLevelsObjectDefinitions) {
    cGlaElementGameObj* element = addElement(u"Baddy - Definition", zVec2f(1, 2), -45.0f);
    cVorlashObject* object = spawnBaddy(element);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(object, made.back().get());
    EXPECT_EQ(requests[0].definition, definition.scene);
    EXPECT_EQ(requests[0].position, zVec2f(1, 2));
    // -45 degrees gives +π/4.
    EXPECT_FLOAT_EQ(requests[0].angle, 0.7853982f);
    EXPECT_EQ(requests[0].team, cVorlashObject::TEAM_ENEMY);

    // A name the set does not hold, and no level at all: nothing, silently.
    for (bool inLevel : {true, false}) {
        if (!inLevel)
            level.reset();
        cGlaElementGameObj* stranger = addElement(u"Baddy - Tiger", zVec2f(), 0.0f);
        cGlaElementGameObj* known = addElement(u"Baddy - Definition", zVec2f(), 0.0f);
        const std::string output = testsupport::capturedStderr([&] {
            EXPECT_EQ(spawnBaddy(stranger), nullptr);
            EXPECT_EQ(spawnBaddy(known) != nullptr, inLevel);
        });
        EXPECT_EQ(output.find("Creating Object Error"), std::string::npos);
    }
}

TEST_F(SpawnTest, OtherTemplatesSpawnNothingWithoutAMessage) {
    // Near misses of accepted template names (a plural, lower case, a missing space) spawn
    // nothing, so matching is exact.
    const char16_t* names[] = {u"Vehicles", u"Prop", u"vehicle", u"Baddy -Definition"};
    for (const char16_t* name : names) {
        cGlaElementGameObj* element = addElement(name, zVec2f(), 0.0f);
        cVorlashObject* object = nullptr;
        const std::string output = testsupport::capturedStderr([&] { object = spawnBaddy(element); });
        EXPECT_EQ(object, nullptr) << toNarrow(zString(name));
        EXPECT_EQ(output.find("Creating Object Error"), std::string::npos);
    }
    // A null element yields null, and no maker was ever called in this test.
    EXPECT_EQ(spawnBaddy(nullptr), nullptr);
    EXPECT_TRUE(requests.empty());
}

} // namespace
