// Commandos under their canopies: the names of their soldier types, the
// figure and its shadow, the landing as the enemy soldier of that type where
// the drop came down (or the spawn error when the type names none), the
// dust and the drop's end once the dust is gone, and the troops one enemy
// transport brings.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/App/cGameWiring.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Units/soldiers/cCommandoDrop.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/cUnitTestSeam.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/zGlaAnimRenderable.h"
#include "support/LogCapture.h"
#include "world2D/zRenderableParticleSystem.h"

#include <memory>

namespace {

// Types 0 to 3, 12 and -1 all expect an empty name, so the checks reach one type past the named
// range on each side. Only types 4 to 11 name a soldier. Type 9 is the "SS - Dynamite" that the
// drops below land as.
TEST(CommandoTypes, NameTheSoldiersOfTypesFourToEleven) {
    const char* const names[] = {"", "", "", "", "Jerry - Rifle", "Jerry - Grenade", "Jerry - Bazooka",
                                 "Jerry - Flamethrower", "SS - Bazooka", "SS - Dynamite", "SS - Flamethrower",
                                 "SS - Rifle", ""};
    for (int32_t type = 0; type < 13; ++type)
        EXPECT_EQ(toNarrow(commandoSoldierName(type)), names[type]) << type;
    EXPECT_TRUE(commandoSoldierName(-1).empty());
}

// Object definitions holding one soldier, "SS - Dynamite", and a troop
// plane whose bay and hatch drop three and two.
const char* const kSoldiers = R"(
template "Soldier - Def"
end
template "Gun - ItemDrop"
    int "Amount Of Items"
end
scene "SS - Dynamite"
    template "Soldier - Def"
    state "Idle"
        bounds -8 -8 8 8
    end
end
scene "TroopDrop"
    state "Flying"
        marker "Bay"
            template "Gun - ItemDrop"
            prop int "Amount Of Items" 3
        end
        gameObj "Hatch"
            template "Gun - ItemDrop"
            prop int "Amount Of Items" 2
        end
    end
end
)";

// Each test here sees soldier spawns through a recording maker, and reads the kSoldiers
// definitions in place of the level's own set. TearDown puts both back.
class CommandoDrops : public unittest::PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        // A failed base set-up may leave no usable level, so nothing below runs on it.
        if (HasFatalFailure())
            return;
        // The first test expects the figure at exactly FIRST_DRAW_ORDER, so the global starts each
        // test there and is left there after teardown.
        gParachuteDrawOrder = cParachuteObject::FIRST_DRAW_ORDER;
        // The maker in place before the test, installed again in TearDown.
        m_saved = getBaddyMaker(BADDY_TEMPLATE_SOLDIER);
        // The installed maker builds a plain cVorlashObject at the given position, angle and team
        // rather than a soldier. It records each definition asked for and each object made, in
        // call order, so tests can check what a landing spawned.
        installBaddyMaker(BADDY_TEMPLATE_SOLDIER,
                          [this](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                              auto* soldier = new cVorlashObject();
                              soldier->setTransform(position, angle);
                              soldier->setTeam(team);
                              asked.push_back(definition);
                              made.push_back(soldier);
                              return soldier;
                          });
        // The fixture holds the parsed definitions, so their set stays alive while the level
        // points at it; the level's own set is kept in m_pack.
        soldiers.reset(new unittest::Definitions(kSoldiers));
        m_pack = level->objectsSet;
        level->objectsSet = soldiers->set.get();
    }
    void TearDown() override {
        // level may be null when the base set-up failed before making it, and then there is
        // nothing to restore.
        if (level)
            level->objectsSet = m_pack;
        installBaddyMaker(BADDY_TEMPLATE_SOLDIER, m_saved);
        PlayerTankFixture::TearDown();
        gParachuteDrawOrder = cParachuteObject::FIRST_DRAW_ORDER;
    }
    // As the plane's bay drops it: typed, falling, placed and added.
    cCommandoDrop* drop(int32_t type, const zVec2f& at, float angle = 0.0f) {
        // The type is set before the fall starts, so the figure and shadow built from the type's
        // scene exist once this returns.
        auto* commando = new cCommandoDrop();
        commando->setSoldierType(type);
        commando->startFalling();
        commando->setTeam(cVorlashObject::TEAM_ENEMY);
        commando->setTransform(at, angle);
        // The drop joins the main layer, and the soldier its landing spawns is expected on that
        // same layer.
        main->addObject(commando);
        return commando;
    }
    // Steps until it has landed; answers whether it did within two minutes.
    bool land(cCommandoDrop& commando) {
        // 120 * 60 is 7200 steps at 60 per second. The loop ends as soon as landed is set, so a
        // drop that never lands costs the full count and the helper returns false.
        for (int32_t i = 0; i < 120 * 60 && !commando.landed; ++i)
            step();
        return commando.landed;
    }

    // Parsed from kSoldiers; scene lookups in the tests return pointers into it.
    std::unique_ptr<unittest::Definitions> soldiers;
    // The definitions passed to the maker, one per spawn.
    std::vector<cGlaScene*> asked;
    // The objects the maker returned, in the same order as asked.
    std::vector<cVorlashObject*> made;

private:
    cBaddyMaker m_saved;
    cGlaSet* m_pack = nullptr;
};

TEST_F(CommandoDrops, FallFromThirtyUnitsWithTheFigureAndItsShadowBelowTheCanopy) {
    // A commando never added to a layer, checked for its defaults and then deleted directly.
    auto* commando = new cCommandoDrop();
    EXPECT_EQ(commando->height, 30.0f);
    EXPECT_EQ(commando->verticalSpeed, 0.0f);
    EXPECT_FALSE(commando->falling) << "until the bay starts its fall";
    EXPECT_EQ(commando->baseScale, 1.0f);
    EXPECT_EQ(commando->scalePerHeightSq, 0.00075f);
    EXPECT_TRUE(commando->soldierName.empty());
    delete commando;

    // Type 9 names "SS - Dynamite", which kSoldiers defines, so the figure and its shadow are
    // built from that scene.
    commando = drop(9, zVec2f(2, 3));
    EXPECT_EQ(commando->soldierType, 9);
    EXPECT_EQ(toNarrow(commando->soldierName), "SS - Dynamite");
    ASSERT_NE(commando->figure, nullptr);
    ASSERT_NE(commando->figureShadow, nullptr);
    EXPECT_EQ(commando->sprite, commando->figure) << "the pair the height drives";
    EXPECT_EQ(commando->shadow, commando->figureShadow);
    // The figure shows the scene's first state, the "Idle" state in kSoldiers.
    EXPECT_EQ(commando->figure->getState(), soldiers->scene(u"SS - Dynamite")->getStates().front().get());
    EXPECT_EQ(commando->figureShadow->getSortLayer(), 7);
    const zRGBA shade = commando->figureShadow->getColour();
    EXPECT_EQ((int)shade.r + shade.g + shade.b, 0);
    EXPECT_EQ(shade.a, 64);
    EXPECT_EQ(commando->shadowFactorX, 0.008f);
    EXPECT_EQ(commando->shadowFactorY, 0.01f);
    // The parachute's own set-up sorts the figure above its canopy.
    EXPECT_EQ(commando->figure->getSortLayer(), cParachuteObject::FIRST_DRAW_ORDER);
    EXPECT_EQ(commando->getCanopy()->getSortLayer(), cParachuteObject::FIRST_DRAW_ORDER - 1);
    EXPECT_TRUE(commando->falling);
    // After 30 steps the commando has started down but not landed, so its height lies strictly
    // between 0 and its start of 30.
    step(30);
    EXPECT_LT(commando->height, 30.0f);
    EXPECT_GT(commando->height, 0.0f);
}

TEST_F(CommandoDrops, ATypeNineCommandoLandsAsAnSsDynamiteSoldierAndGoesAfterItsDust) {
    cCommandoDrop* commando = drop(9, zVec2f(3, 4), 0.5f);
    // A weak reference lets the loop below notice the drop's deletion without reading through a
    // freed pointer.
    zWeakRefT<zWorld2Obj> held(commando);
    ASSERT_TRUE(land(*commando));
    ASSERT_EQ(made.size(), 1u);
    // The maker got exactly one request, for the scene that type 9 names.
    EXPECT_EQ(asked, std::vector<cGlaScene*>{soldiers->scene(u"SS - Dynamite")});
    EXPECT_EQ(made[0]->getLayer(), main) << "the drop's layer";
    // The soldier takes the drop's position and angle as they stand when it lands.
    EXPECT_EQ(made[0]->getPosition(), commando->getPosition());
    EXPECT_FLOAT_EQ(made[0]->getAngle(), commando->getAngle());
    EXPECT_EQ(made[0]->getTeam(), cVorlashObject::TEAM_ENEMY);
    // Once the drop has landed its figure and shadow are hidden, and the landing puff shows 22
    // live particles.
    EXPECT_FALSE(commando->figure->isVisible());
    EXPECT_FALSE(commando->figureShadow->isVisible());
    EXPECT_EQ(commando->getDust()->getSystem()->getLiveCount(), 22) << "the landing puff";

    int32_t steps = 0;
    bool dustGone = false;
    // The loop runs at most 600 steps (10 seconds). dustGone is read before each step and checked
    // at the top of the next pass. So the drop must be deleted in the very update after its dust
    // is first seen empty, or the expectation fails.
    while (held.get() && !held.get()->isDeleted() && steps < 10 * 60) {
        EXPECT_FALSE(dustGone) << "still here an update after its dust was gone";
        dustGone = commando->getDust()->getSystem()->getLiveCount() == 0;
        step();
        ++steps;
    }
    EXPECT_TRUE(!held.get() || held.get()->isDeleted()) << "gone once its dust is";
    EXPECT_GT(steps, 10) << "the dust takes its time";
    // The maker runs once for the landing, not once per update while the drop lingers.
    EXPECT_EQ(made.size(), 1u) << "one soldier";
}

// Type 2 names no soldier, so the spawn looks up an empty name. Type 11 names "SS - Rifle", which
// kSoldiers leaves out. Both drops still land, each logs its error, and neither calls the maker.
TEST_F(CommandoDrops, ATypeWithoutASoldierLogsTheSpawnErrorAndMakesNothing) {
    testsupport::LogCapture log;
    cCommandoDrop* unnamed = drop(2, zVec2f(0, 0));
    ASSERT_TRUE(land(*unnamed));
    // Each error is logged exactly once for its landing.
    EXPECT_EQ(log.countStartingWith("ERROR: Spawn failed: Object Named [] has does not exist in [objects.cgla] file."),
              1);
    // Named, but not among the definitions.
    cCommandoDrop* missing = drop(11, zVec2f(4, 0));
    ASSERT_TRUE(land(*missing));
    EXPECT_EQ(log.countStartingWith("ERROR: Spawn failed: Object Named [SS - Rifle] has does not exist"), 1);
    EXPECT_TRUE(made.empty());
    // The landing puff does not depend on the spawn succeeding.
    EXPECT_EQ(missing->getDust()->getSystem()->getLiveCount(), 22) << "the dust rises all the same";
}

TEST_F(CommandoDrops, ATroopPlaneBringsTheItemsOfItsDropElements) {
    // The count sums "Amount Of Items" over the TroopDrop scene's drop elements: one is a marker
    // and one a game object, and both count.
    EXPECT_EQ(commandosPerTroopPlane(), 5) << "the bay's 3 and the hatch's 2";
    testsupport::LogCapture log;
    // With no objects set there is no TroopDrop scene to read, so the answer is 0 and one message
    // is logged. TearDown restores the set from m_pack.
    level->objectsSet = nullptr;
    EXPECT_EQ(commandosPerTroopPlane(), 0);
    EXPECT_EQ(log.countStartingWith("Enemy drops: no scene [TroopDrop]"), 1);
}

// The plane's bay makes its commandos through the unit hooks; the pack's
// soldiers are the real ones.
class PackCommandoDrops : public unittest::PlayerTankFixture {
protected:
    // Here the game wiring builds real soldiers and no maker is installed. The maker is saved
    // before wireGameLayers so that TearDown can put back what was there before the wiring.
    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        gParachuteDrawOrder = cParachuteObject::FIRST_DRAW_ORDER;
        m_saved = getBaddyMaker(BADDY_TEMPLATE_SOLDIER);
        wireGameLayers();
    }
    void TearDown() override {
        installBaddyMaker(BADDY_TEMPLATE_SOLDIER, m_saved);
        PlayerTankFixture::TearDown();
        gParachuteDrawOrder = cParachuteObject::FIRST_DRAW_ORDER;
    }

private:
    cBaddyMaker m_saved;
};

TEST_F(PackCommandoDrops, ATypeNineCommandoFromTheBayLandsAsThePacksSsDynamiteSoldier) {
    // The second argument is the soldier type, read back as soldierType below. The result must be
    // a cCommandoDrop for the cast that follows.
    cVorlashObject* made = createCommandoDrop(1, 9);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(cCommandoDrop::getStaticClass()));
    auto* commando = static_cast<cCommandoDrop*>(made);
    EXPECT_EQ(commando->soldierType, 9);
    EXPECT_TRUE(commando->falling) << "the bay lets it go";
    // The test sets the team, position and layer itself before the drop takes any update.
    commando->setTeam(cVorlashObject::TEAM_ENEMY);
    commando->setPosition(zVec2f(-2, 5));
    main->addObject(commando);
    // This is the same two-minute limit the land helper of the other fixture uses.
    for (int32_t i = 0; i < 120 * 60 && !commando->landed; ++i)
        step();
    ASSERT_TRUE(commando->landed);
    std::vector<zWorld2Obj*> soldiers;
    // Only cSoldier objects on main are counted, so a count of exactly one means the landing
    // spawned a single real soldier.
    main->getObjectsOfClass(cSoldier::getStaticClass(), soldiers);
    ASSERT_EQ(soldiers.size(), 1u);
    const auto* soldier = static_cast<cSoldier*>(soldiers[0]);
    ASSERT_NE(soldier->idleState, nullptr);
    // The soldier's idle state comes from the pack's "SS - Dynamite" scene, so type 9 picked the
    // definition by that name.
    EXPECT_EQ(soldier->idleState->getScene(), definition(u"SS - Dynamite"));
    EXPECT_EQ(soldier->getTeam(), cVorlashObject::TEAM_ENEMY);
    // The soldier stands exactly where the drop was placed, so the position set before the fall is
    // unchanged at landing.
    EXPECT_EQ(soldier->getPosition(), zVec2f(-2, 5));
}

} // namespace

