// The reach checks' counting on small fixtures of their own: the census
// notes the exact classes of what is in the world and of the parts of what
// it saw; the counter counts each script function's calls and passes the
// arguments and results through.

#include "game/Campaign/support/ClassCensus.h"
#include "game/Campaign/support/GameClassLists.h"
#include "game/Campaign/support/ScriptCallCounter.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Level/cTimedDestroy.h"
#include "Game/Map/cSegRenderable.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <set>

namespace {

using namespace campaigntest;

TEST(CampaignReachCounting, TheCensusNotesWhatIsInTheWorldAndThePartsOfIt) {
    zWorld2 world;
    auto* layer = new zWorld2Layer();
    world.addLayer(layer);
    auto* holder = new cVorlashObject();
    holder->addComponent(new cTimedDestroy(100.0f));
    layer->addObject(holder);
    layer->addObject(new zWorld2Obj());

    // Each pair names a part first and its owner second: cPathTask counts as seen once a
    // cTimedDestroy is, and cControllerVehicleGunner only once a cControllerTrain is.
    ClassCensus census({{"cPathTask", "cTimedDestroy"}, {"cControllerVehicleGunner", "cControllerTrain"}});
    EXPECT_FALSE(census.seen("cVorlashObject"));
    census.look(world);
    for (const char* name : {"cVorlashObject", "cTimedDestroy", "zWorld2Obj"})
        EXPECT_TRUE(census.seen(name)) << name;
    EXPECT_TRUE(census.seen("cPathTask")) << "a part of what was seen";
    EXPECT_FALSE(census.seen("cControllerVehicleGunner")) << "its owner was not seen";
    // notSeen keeps the asked names that were not seen, in the order asked: cTimedDestroy and
    // cVorlashObject drop out, leaving cSoldier and cTrain.
    EXPECT_EQ(notSeen(census, {"cTimedDestroy", "cSoldier", "cVorlashObject", "cTrain"}),
              (std::vector<std::string>{"cSoldier", "cTrain"}));
}

TEST(CampaignReachCounting, ABaseIsReachedThroughAClassDerivedFromIt) {
    zWorld2 world;
    auto* layer = new zWorld2Layer();
    world.addLayer(layer);
    ClassCensus census;
    census.look(world);
    // The layer is still empty here, so the census has nothing that could reach any class.
    EXPECT_FALSE(classReached(census, "cQuadRenderable"));
    auto* wall = new zWorld2Obj();
    wall->addComponent(new cSegRenderable(nullptr, nullptr, nullptr, nullptr));
    layer->addObject(wall);
    census.look(world);
    EXPECT_TRUE(census.seen("cSegRenderable"));
    EXPECT_FALSE(census.seen("cQuadRenderable")) << "exact classes only";
    // classReached also counts a class whose derived class was seen, so the cSegRenderable makes
    // cQuadRenderable reached while seen stays false for it.
    EXPECT_TRUE(classReached(census, "cQuadRenderable")) << "a base, through the wall piece";
    EXPECT_FALSE(classReached(census, "cVorlashObject")) << "made as itself, so only seen counts";
    // classesNotReached lists the game's classes this census did not reach: cQuadRenderable is
    // absent through its derived class, while cPlayerTank, never made here, appears exactly once.
    const std::vector<std::string> missing = classesNotReached(census);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "cQuadRenderable"), 0);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "cPlayerTank"), 1);
}

// The game's own functions stand in: each answers its argument count and
// its first argument.
int answerArguments(lua_State* state) {
    // Returning the count and a copy of the first argument lets the script check that the wrapper
    // passes every argument in and every result back out.
    const int count = lua_gettop(state);
    lua_pushinteger(state, count);
    lua_pushvalue(state, 1);
    return 2;
}

TEST(CampaignReachCounting, EachScriptFunctionsCallsAreCountedAndPassedThrough) {
    // The list holds 42 names, all distinct, so the never-called count below comes to 42 minus the
    // two functions the script calls.
    ASSERT_EQ(gameScriptFunctionNames().size(), 42u);
    ASSERT_EQ(std::set<std::string>(gameScriptFunctionNames().begin(), gameScriptFunctionNames().end()).size(), 42u);
    lua_State* state = luaL_newstate();
    // playSoundLooping is left unset, so wrap finds no function under that name and reports it
    // instead of wrapping it.
    for (const char* name : gameScriptFunctionNames())
        if (std::string(name) != "playSoundLooping") {
            lua_pushcfunction(state, &answerArguments);
            lua_setglobal(state, name);
        }
    ScriptCallCounter counter;
    EXPECT_EQ(counter.wrap(state), (std::vector<std::string>{"playSoundLooping"})) << "not a function";
    const char* script = "local n, first = activateObjective('a', 2, 3)\n"
                         "activateObjective()\n"
                         "fireGuns(7)\n"
                         "return n, first\n";
    ASSERT_EQ(luaL_dostring(state, script), LUA_OK) << lua_tostring(state, -1);
    EXPECT_EQ(lua_tointeger(state, -2), 3) << "every argument passed on";
    EXPECT_STREQ(lua_tostring(state, -1), "a");
    EXPECT_EQ(counter.calls("activateObjective"), 2);
    EXPECT_EQ(counter.calls("fireGuns"), 1);
    EXPECT_EQ(counter.calls("setSecondaryObjective"), 0) << "a name of its own, though the same function in the game";
    const std::vector<std::string> never = counter.neverCalled();
    // 40 is the 42 names minus activateObjective and fireGuns; playSoundLooping, though not
    // wrapped, still counts as never called.
    EXPECT_EQ(never.size(), 40u);
    EXPECT_EQ(std::count(never.begin(), never.end(), "fireGuns"), 0);
    lua_close(state);
}

} // namespace
