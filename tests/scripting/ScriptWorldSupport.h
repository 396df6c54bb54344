#pragma once
// A layer of scripted world objects: scripts are written to files and
// loaded as zScript assets, objects carry a zScriptComponent running them,
// and the layer is stepped like the world steps it.

#include "scripting/ScriptTestSupport.h"

#include "core/zEventUpdate.h"
#include "scripting/zScript.h"
#include "scripting/zScriptComponent.h"
#include "support/TempDir.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace scripttest {

class ScriptWorldFixture : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        layer.reset(new zWorld2Layer());
        layer->initialise();
    }
    void TearDown() override {
        layer.reset();
        scripts.clear();
        ScriptFixture::TearDown();
    }

    zString writeFile(const std::string& bytes) {
        const std::string path = folder.file("script" + std::to_string(++m_fileCount) + ".lua");
        std::ofstream(path, std::ios::binary) << bytes;
        return zString(path.c_str());
    }
    zScript* load(const std::string& text) {
        zScript* script = zScript::create(writeFile(text));
        scripts.emplace_back(script);
        return script;
    }
    // A new object named so, carrying a component running the text, added
    // to the layer (which initialises it).
    zWorld2Obj* addScripted(const char* name, const std::string& text) {
        zWorld2Obj* object = makeScripted(name, text);
        layer->addObject(object);
        return object;
    }
    zWorld2Obj* makeScripted(const char* name, const std::string& text) {
        zWorld2Obj* object = new zWorld2Obj();
        object->setName(zString(name));
        object->addComponent(new zScriptComponent(load(text)));
        return object;
    }
    zWorld2Obj* addPlain(const char* name) {
        zWorld2Obj* object = new zWorld2Obj();
        object->setName(zString(name));
        layer->addObject(object);
        return object;
    }
    static zScriptComponent* componentOf(zWorld2Obj* object) {
        return static_cast<zScriptComponent*>(object->findComponent(zScriptComponent::getStaticClass()));
    }
    void step(float seconds = 1.0f / 60.0f) {
        zEventUpdate update;
        update.timeStep = seconds;
        update.stepsPerSecond = 1.0f / seconds;
        layer->update(&update);
    }

    // Runs a chunk on a thread registered for the object, as its scripts'
    // functions would; the chunk's results stay out.
    bool runAs(zWorld2Obj* object, const char* text) {
        zScriptThread thread(state());
        zScriptVM::setThreadObject(thread.getState(), object);
        bool ran = getScriptVM().runString(text, std::char_traits<char>::length(text), "=test", thread.getState());
        lua_settop(thread.getState(), 0);
        return ran;
    }

    // A global as text ("nil" when unset), and a global cleared.
    std::string global(const char* name) {
        lua_getglobal(state(), name);
        std::string value = lua_isnil(state(), -1) ? "nil" : luaL_tolstring(state(), -1, nullptr);
        lua_settop(state(), 0);
        return value;
    }
    void clearGlobals(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            lua_pushnil(state());
            lua_setglobal(state(), name);
        }
    }
    // The number of registry entries that tie a thread to the object.
    int threadEntriesFor(const zWorld2Obj* object) {
        int count = 0;
        lua_pushnil(state());
        while (lua_next(state(), LUA_REGISTRYINDEX)) {
            if (lua_isthread(state(), -2) && lua_touserdata(state(), -1) == object)
                ++count;
            lua_pop(state(), 1);
        }
        return count;
    }

    TempDir folder;
    std::vector<std::unique_ptr<zScript>> scripts;
    std::unique_ptr<zWorld2Layer> layer;

private:
    int m_fileCount = 0;
};

} // namespace scripttest
