// What a landed commando becomes: the soldier its type names, on the enemy
// side where it landed, or the spawn error when the type names none.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Base/cBaddyFactory.h"
#include "Game/Units/cCommandoLanding.h"
#include "support/LogCapture.h"

namespace {

// The table is indexed by type: types 0 to 3 and 12 expect an empty name, and types 4 to 11 expect
// a soldier. For example, type 9 reads the tenth entry, "SS - Dynamite". Type -1 lies outside the
// table, so it is checked on its own and must also give an empty name.
TEST(CommandoTypes, NameTheSoldiersOfTypesFourToEleven) {
    const char* const names[] = {"", "", "", "", "Jerry - Rifle", "Jerry - Grenade", "Jerry - Bazooka",
                                 "Jerry - Flamethrower", "SS - Bazooka", "SS - Dynamite", "SS - Flamethrower",
                                 "SS - Rifle", ""};
    for (int32_t type = 0; type < 13; ++type)
        EXPECT_EQ(toNarrow(commandoSoldierName(type)), names[type]) << type;
    EXPECT_TRUE(commandoSoldierName(-1).empty());
}

// Each test runs against a level whose object set holds only the one soldier scene, and each test
// may replace the soldier maker; SetUp saves both and TearDown restores them.
class CommandoLandingTest : public unittest::PlayerTankFixture {
protected:
    // Object definitions holding one soldier, "SS - Dynamite".
    void SetUp() override {
        PlayerTankFixture::SetUp();
        // Returns before touching the level when the base fixture has already failed fatally.
        if (HasFatalFailure())
            return;
        // The maker is saved before any test installs its own, so TearDown can put the game's
        // maker back.
        m_saved = getBaddyMaker(BADDY_TEMPLATE_SOLDIER);
        soldiers.reset(new unittest::Definitions("template \"Soldier - Def\"\nend\nscene \"SS - Dynamite\"\n"
                                                 "    template \"Soldier - Def\"\n    state \"Idle\"\n    end\nend\n"));
        // The level's own set is kept aside, and the level points at the set owned by soldiers
        // until TearDown swaps it back.
        m_pack = level->objectsSet;
        level->objectsSet = soldiers->set.get();
    }
    // Restores in the reverse order of SetUp, before the base fixture tears the level down.
    void TearDown() override {
        level->objectsSet = m_pack;
        installBaddyMaker(BADDY_TEMPLATE_SOLDIER, m_saved);
        PlayerTankFixture::TearDown();
    }

    std::unique_ptr<unittest::Definitions> soldiers;

private:
    cBaddyMaker m_saved;
    cGlaSet* m_pack = nullptr;
};

// The installed maker records each definition it is asked for and builds a bare object at the
// given place and team, so the test sees exactly what landCommando passes on. Type 9 names the one
// scene in the set, so exactly that scene is asked for. The soldier takes the drop's layer, its
// position (3, 4), its angle 0.5 and the enemy team.
TEST_F(CommandoLandingTest, ATypeNineCommandoLandsAsAnSsDynamiteSoldier) {
    std::vector<cGlaScene*> asked;
    installBaddyMaker(BADDY_TEMPLATE_SOLDIER, [&](cGlaScene* definition, const zVec2f& position, float angle,
                                                  int32_t team) {
        asked.push_back(definition);
        auto* soldier = new cVorlashObject();
        soldier->setTransform(position, angle);
        soldier->setTeam(team);
        return soldier;
    });
    auto* drop = new cVorlashObject();
    drop->setTransform(zVec2f(3, 4), 0.5f);
    main->addObject(drop);
    cGlaScene* dynamite = soldiers->scene(u"SS - Dynamite");
    ASSERT_NE(dynamite, nullptr);
    cVorlashObject* soldier = landCommando(*drop, commandoSoldierName(9));
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(asked, std::vector<cGlaScene*>{dynamite});
    EXPECT_EQ(soldier->getLayer(), main);
    EXPECT_EQ(soldier->getPosition(), zVec2f(3, 4));
    EXPECT_FLOAT_EQ(soldier->getAngle(), 0.5f);
    EXPECT_EQ(soldier->getTeam(), cVorlashObject::TEAM_ENEMY);
}

// Type 2 has an empty name, so the error line shows empty brackets; an unknown name such as
// "Nobody" produces the same error with that name. Each failed landing returns null and logs
// exactly one matching line.
TEST_F(CommandoLandingTest, ATypeWithoutANameLogsTheSpawnErrorAndMakesNothing) {
    testsupport::LogCapture log;
    auto* drop = new cVorlashObject();
    main->addObject(drop);
    EXPECT_EQ(landCommando(*drop, commandoSoldierName(2)), nullptr);
    EXPECT_EQ(log.countStartingWith("ERROR: Spawn failed: Object Named [] has does not exist in [objects.cgla] file."),
              1);
    EXPECT_EQ(landCommando(*drop, u"Nobody"), nullptr);
    EXPECT_EQ(log.countStartingWith("ERROR: Spawn failed: Object Named [Nobody]"), 1);
}

} // namespace
