// The application registers the game's script functions on the engine's
// script state when it is made.

#include "Game/App/cGamePartsImpl.h"
#include "Game/App/cTestApp.h"
#include "core/zEventPostQueue.h"
#include "game/App/support/FlowTestSupport.h"
#include "platform/zEngine.h"
#include "scripting/zScriptVM.h"

#include <memory>

namespace {

class GameScriptRegistrationTest : public flowtest::GameEngineFixture {
protected:
    void TearDown() override {
        app.reset();
        flushPostedEvents(); // the world's first flow event goes undelivered with it
        GameEngineFixture::TearDown();
    }

    std::unique_ptr<cTestApp> app;
};

TEST_F(GameScriptRegistrationTest, TheApplicationRegistersTheGameScriptFunctions) {
    startGameEngine();
    lua_State* state = m_engine->getScriptVM()->getState();
    for (const char* name : {"activateObjective", "showLevelEndMenu", "playSoundLooping"}) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    app = std::make_unique<cTestApp>(std::make_unique<cGamePartsImpl>());
    for (const char* name : {"activateObjective", "showLevelEndMenu", "playSoundLooping"}) {
        lua_getglobal(state, name);
        EXPECT_TRUE(lua_iscfunction(state, -1)) << name;
        lua_pop(state, 1);
    }
}

} // namespace
