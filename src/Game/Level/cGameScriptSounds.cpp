// The script functions that play the level's named sounds on an object: once,
// or looping on the object's sound source, which a call without a known
// sound stops.

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Level/cGameScriptArgs.h"
#include "Game/Level/cGameScriptFunctions.h"
#include "audio/zSoundSource.h"
#include "world2D/zWorld2Obj.h"

#include <lua.hpp>

namespace {

constexpr int kSoundArgCount = 5;
constexpr int32_t kScriptSoundPriority = 5;

// Volume, then pitch.
bool levelsFit(lua_State* state, const char* function) {
    return scriptNumbersFit(state, function, {{3, ScriptNumber::LEVEL}, {4, ScriptNumber::LEVEL}});
}

// The sound named by the second argument when the script passed exactly
// five arguments and the level knows the name; else none.
zSound* namedSoundArg(lua_State* state) {
    if (scriptArgCount(state) != kSoundArgCount || !gLevelResources)
        return nullptr;
    size_t length = 0;
    const char* bytes = scriptTextArg(state, 2, length);
    if (!bytes)
        return nullptr;
    const auto found = gLevelResources->namedSounds.find(widenScriptText(bytes, length));
    return found != gLevelResources->namedSounds.end() ? found->second : nullptr;
}

zSoundSource* soundSourceOf(zWorld2Obj& object) {
    return static_cast<zSoundSource*>(object.findComponent(zSoundSource::getStaticClass()));
}

} // namespace

namespace gameScript {

int playSound(lua_State* state) {
    if (!levelsFit(state, "playSound"))
        return 0;
    zSound* sound = namedSoundArg(state);
    zWorld2Obj* object = scriptObjectArg(state, 1);
    if (!object || !sound)
        return 0;
    object->playSound(sound, kScriptSoundPriority, scriptFloatArg(state, 3), scriptFloatArg(state, 4),
                      scriptTruthArg(state, 5));
    return 0;
}

int playSoundLooping(lua_State* state) {
    if (!levelsFit(state, "playSoundLooping"))
        return 0;
    zSound* sound = namedSoundArg(state);
    zWorld2Obj* object = scriptObjectArg(state, 1);
    if (!object)
        return 0;
    zSoundSource* source = soundSourceOf(*object);
    if (!sound) {
        if (source)
            source->setSound(nullptr);
        return 0;
    }
    if (!source) {
        source = new zSoundSource();
        object->addComponent(source);
    }
    source->setPriority(kScriptSoundPriority);
    source->setLooping(true);
    source->setSound(sound);
    source->setPitch(scriptFloatArg(state, 4));
    source->setVolume(scriptFloatArg(state, 3));
    return 0;
}

} // namespace gameScript
