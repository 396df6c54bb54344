// Lua errors raised inside the engine's own calls into the script machine
// (out of memory, failing finalizers) are logged and contained: none ends
// the program or unwinds through the engine's frames.

#include "scripting/ScriptWorldSupport.h"

#include "core/zScriptScope.h"
#include "scripting/zScriptWorldObjects.h"

#include <algorithm>
#include <string>

namespace {

using scripttest::LogCapture;

// An event whose function name ("eventNamed...") is too long for Lua to
// share: every push of it needs fresh memory.
class cEventNamedBeyondTheLengthOfSharedStrings : public zEvent {
    Z_DECLARE_CLASS(cEventNamedBeyondTheLengthOfSharedStrings)
};
Z_DEFINE_CLASS(cEventNamedBeyondTheLengthOfSharedStrings, zEvent)
static void bindLongNamedEvent(zClass* record) {
    getScriptScope().subclass(record, u"zEvent")->constructor<cEventNamedBeyondTheLengthOfSharedStrings>();
}
Z_REGISTER_CLASS(cEventNamedBeyondTheLengthOfSharedStrings, bindLongNamedEvent);

// Room for every piece of the filling, made before it.
const int kPieceSlots = 100000;
const size_t kLargestPiece = size_t(16) << 20;

// Arguments: size, number. A new string of that size, distinct from every
// other one for short sizes (which Lua would share).
int pushPiece(lua_State* state) {
    static const std::string s_bytes(kLargestPiece, 'x');
    const size_t size = (size_t)lua_tointeger(state, 1);
    const lua_Integer number = lua_tointeger(state, 2);
    std::string head = s_bytes.substr(0, std::min<size_t>(size, sizeof(lua_Integer)));
    for (size_t i = 0; i < head.size(); ++i)
        head[i] = (char)(number >> (8 * i));
    lua_pushlstring(state, size <= head.size() ? head.data() : s_bytes.data(), size);
    return 1;
}

// Fills the script machine's memory to its last bytes: pieces halving from
// 16 MiB down to single bytes, kept in the global table "hog".
int fillMemory(lua_State* state) {
    lua_createtable(state, kPieceSlots, 0);
    const int table = lua_gettop(state);
    int used = 0;
    for (size_t size = kLargestPiece; size >= 1; size /= 2) {
        for (;;) {
            if (used == kPieceSlots)
                break;
            lua_pushcfunction(state, &pushPiece);
            lua_pushinteger(state, (lua_Integer)size);
            lua_pushinteger(state, used);
            if (lua_pcall(state, 2, 1, 0) != LUA_OK) {
                lua_pop(state, 1);
                break;
            }
            lua_rawseti(state, table, ++used);
        }
    }
    lua_setglobal(state, "hog");
    return 0;
}

class ScriptErrorContainmentTest : public scripttest::ScriptWorldFixture {
protected:
    void SetUp() override {
        ScriptWorldFixture::SetUp();
        lua_register(state(), "fillMemory", &fillMemory);
    }
    void TearDown() override {
        releaseMemory();
        clearGlobals({"fillMemory"});
        ScriptWorldFixture::TearDown();
    }

    // Lets the filled memory go again; runs while no script could (the
    // global's name exists already, so nothing here allocates).
    void releaseMemory() {
        lua_pushnil(state());
        lua_setglobal(state(), "hog");
        collect();
    }

    static bool hasLineStartingWith(const std::vector<std::string>& lines, const std::string& head) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(head, 0) == 0; });
    }
};

TEST_F(ScriptErrorContainmentTest, AFailingFinalizerIsLoggedWhenAComponentGoes) {
    // The collector waits for the component's own full collection.
    ASSERT_TRUE(run("collectgarbage('stop')"));
    zWorld2Obj* object = addScripted("doomed", "setmetatable({}, {__gc = function() error('finalizer fails') end})\n"
                                               "return {eventWorldInitialise = function() end}");
    LogCapture log;
    layer->removeObject(object);
    delete object;
    ASSERT_TRUE(run("collectgarbage('restart')"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("LUA: ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("finalizer fails"), std::string::npos) << log.lines[0];
}

TEST_F(ScriptErrorContainmentTest, AScriptedObjectMadeWithTheMemoryUsedUpStaysInert) {
    const std::string script = "seen = true return {eventWorldInitialise = function() end}";
    ASSERT_TRUE(run("fillMemory()"));
    LogCapture log;
    zWorld2Obj* object = addScripted("late", script);
    EXPECT_TRUE(hasLineStartingWith(log.lines, "LUA: not enough memory")) << log.lines.size();
    EXPECT_EQ(componentOf(object)->getThread(), nullptr);
    EXPECT_FALSE(componentOf(object)->hasFunction("eventWorldInitialise"));
    EXPECT_EQ(object->getLayer(), layer.get());

    // Once memory is free again new objects run their scripts.
    releaseMemory();
    addScripted("later", script);
    EXPECT_EQ(global("seen"), "true");
    clearGlobals({"seen"});
}

TEST_F(ScriptErrorContainmentTest, AnErrorInsideAnEventCallUnderAScriptPcallStaysInThatCall) {
    // The script listens on its own object for an event whose function
    // name the engine must make anew while no memory is left; the script's
    // pcall around sendEvent is on the same thread.
    const std::string script = "sent = 'not yet'\n"
                               "local t = {}\n"
                               "function t.eventWorldInitialise()\n"
                               "  addEventListener(getObject(), 'cEventNamedBeyondTheLengthOfSharedStrings')\n"
                               "  local probe = cEventNamedBeyondTheLengthOfSharedStrings()\n"
                               "  fillMemory()\n"
                               "  sent = pcall(sendEvent, getObject(), probe)\n"
                               "  hog = nil\n"
                               "  collectgarbage()\n"
                               "end\n"
                               "return t";
    LogCapture log;
    addScripted("listener", script);
    EXPECT_EQ(global("sent"), "true");
    EXPECT_FALSE(zScriptCallScope::isScriptRunning());
    EXPECT_TRUE(hasLineStartingWith(log.lines, "LUA: ")) << log.lines.size();
    clearGlobals({"sent"});

    // Objects deleted by scripts outside a layer still go once scripts end.
    zWorld2Obj* loose = new zWorld2Obj();
    zWeakRefT<zWorld2Obj> watch(loose);
    deleteObjectForScript(loose);
    EXPECT_EQ(watch.get(), nullptr);
}

} // namespace
