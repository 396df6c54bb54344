#pragma once
// The world of the unit tests: a layer with the game's physics (no gravity,
// the game's collision table) stepped at 60 steps per second; object
// definitions compiled from scene source text; the level resources with
// sounds of their own in the lists the units play from; and the unit hooks
// replaced by recorders of what the units ask for.

#include "game/support/GameStep.h"
#include "game/support/InstalledLevelResources.h"

#include "Game/Base/collision/cCollisionMatrix.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "assets/zAssetManager.h"
#include "audio/zSound.h"
#include "audio/zSoundSource.h"
#include "content/GlaSourceCompiler.h"
#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "files/zMemoryStream.h"
#include "game/support/LiveObjects.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2SoundLink.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace unittest {

using gametest::kStep;
using gametest::stepEvent;

// A set compiled from source; the scenes are in world units (no scaling).
class Definitions {
public:
    explicit Definitions(const std::string& source) {
        std::vector<uint8_t> bytes = content::GlaSourceCompiler::compile(content::SourceText("units.gla", source));
        zMemoryStream stream(bytes.data(), (uint32_t)bytes.size());
        stream.setName(u"res/objects/units.cgla");
        set.reset(readGlaSet(stream, {}));
    }
    cGlaScene* scene(const char16_t* name) const { return set ? set->findScene(name) : nullptr; }

    std::unique_ptr<cGlaSet> set;
};

// Sounds without samples, one per list entry the units choose from.
class SoundBank {
public:
    zSound* make() {
        m_sounds.emplace_back(new zSound());
        return m_sounds.back().get();
    }
    std::vector<zSound*> list(int count) {
        std::vector<zSound*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(make());
        return made;
    }

private:
    std::vector<std::unique_ptr<zSound>> m_sounds;
};

// What the units asked of the hooks, with the hooks restored afterwards.
class HookRecorder {
public:
    struct Explosion {
        int32_t size;
        cVorlashObject* source;
        int32_t kind;
        bool critical;
    };

    HookRecorder() : m_saved(unitTestSeam()) {
        cUnitTestSeam& hooks = unitTestSeam();
        hooks.createExplosion = [this](int32_t size, cVorlashObject& source, int32_t kind, bool critical) {
            explosions.push_back({size, &source, kind, critical});
        };
        hooks.dropPickupsFor = [this](cVorlashObject& source, const cPickupDrop&) { drops.push_back(&source); };
        hooks.createVehicleController = [this](cVehicleTD&) -> zComponent2* {
            ++vehicleControllers;
            return nullptr;
        };
        hooks.createTrainController = [this](cTrain&) -> zComponent2* {
            ++trainControllers;
            return nullptr;
        };
    }
    ~HookRecorder() { unitTestSeam() = m_saved; }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;

    std::vector<Explosion> explosions;
    std::vector<cVorlashObject*> drops;
    int vehicleControllers = 0;
    int trainControllers = 0;

private:
    cUnitTestSeam m_saved;
};

// Counts the events of one class its owner hears.
template <typename E>
class EventCounter : public zComponent2 {
public:
    EventCounter() { registerEventHandler(addEventHandler(new zEventHandlerT<EventCounter, E>(this, &EventCounter::on))); }
    int heard = 0;

private:
    void on(E*) { ++heard; }
};

// Display settings of a game speed scale, current while the scope lives.
class GameSpeedScope {
public:
    explicit GameSpeedScope(float scale) {
        settings.gameSpeedScale = scale;
        gDisplaySettings = &settings;
    }
    ~GameSpeedScope() { gDisplaySettings = nullptr; }
    GameSpeedScope(const GameSpeedScope&) = delete;
    GameSpeedScope& operator=(const GameSpeedScope&) = delete;

    cDisplaySettings settings;
};

// Sounds without samples for the lists the units choose from, and the
// positional sounds the units play and spawn, recorded in place of the
// audio layer's link while it lives.
class SoundRecorder : public zWorld2SoundLink, public SoundBank {
public:
    struct Played {
        zSound* sound;
        int32_t priority;
        float volume;
        float pitch;
        bool spawned; // a sound object, not the object's own source
    };

    SoundRecorder() : m_previous(getWorld2SoundLink()) { setWorld2SoundLink(this); }
    ~SoundRecorder() override { setWorld2SoundLink(m_previous); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    zSoundSource* playSound(zWorld2Obj*, zSound* sound, int32_t priority, float volume, float pitch,
                            bool) override {
        played.push_back({sound, priority, volume, pitch, false});
        return nullptr;
    }
    zSoundObject* spawnSoundObject(zWorld2Obj*, zSound* sound, int32_t priority, float volume, float pitch,
                                   bool) override {
        played.push_back({sound, priority, volume, pitch, true});
        return nullptr;
    }
    bool isSoundManager(const zComponent* component) const override {
        return m_previous && m_previous->isSoundManager(component);
    }
    void setSoundManagerPaused(zComponent*, bool) override {}
    void drawSoundManagerDebug(zComponent*, zGfx2D&) override {}

    std::vector<Played> played;

private:
    zWorld2SoundLink* m_previous;
};

class UnitWorld {
public:
    static constexpr float kReach = 1000.0f;

    UnitWorld() : physics(gametest::addGamePhysics(layer)) {
        assets.pushCurrent();
        level.reset(new gametest::InstalledLevelResources());
        // Every object with an activation radius is active.
        layer.getActivationRect() = zAABB2f(-kReach, -kReach, kReach, kReach);
        layer.getDeactivationRect() = zAABB2f(-kReach, -kReach, kReach, kReach);
        layer.initialise();
    }
    ~UnitWorld() {
        layer.clear();
        level.reset();
        assets.popCurrent();
    }

    cLevelResources& resources() { return *level->record; }

    void step(int count = 1, float seconds = kStep) {
        for (int i = 0; i < count; ++i) {
            zEventUpdate update = stepEvent(seconds);
            layer.update(&update);
        }
    }
    template <typename T>
    std::vector<T*> objectsOf() {
        return gametest::liveObjectsOf<T>(layer);
    }
    // The one-shot sounds spawned since the last call.
    std::vector<SoundRecorder::Played> takePlayed() {
        std::vector<SoundRecorder::Played> played;
        played.swap(sounds.played);
        return played;
    }

    zAssetManager assets;
    std::unique_ptr<gametest::InstalledLevelResources> level;
    SoundRecorder sounds;
    zWorld2Layer layer;
    zPhysicsSystem2* physics;
};

// A convoy without a formation on a straight road of its own: it stays
// inactive and never moves, and units join it by the events a test sends
// them. Keep it alive while the convoy is in a layer.
class BareConvoy {
public:
    BareConvoy()
        : definitions("template \"Convoy\"\nend\nscene \"Level\"\n    state \"Main\"\n"
                      "        gameObj \"Convoy\"\n            template \"Convoy\"\n"
                      "            prop element \"Path\" \"ConvoyRoad\"\n        end\n"
                      "        path \"ConvoyRoad\"\n            point 0 0\n            point 0 40\n        end\n"
                      "    end\nend\n") {}
    // What prepare does happens before the convoy joins the layer.
    cConvoyManager* add(zWorld2Layer& layer, const std::function<void(cConvoyManager&)>& prepare = nullptr) {
        auto* road = new cPathObject({zVec2f(0, 0), zVec2f(0, 40)}, false);
        road->setName(u"ConvoyRoad");
        layer.addObject(road);
        cGlaElement* element = definitions.scene(u"Level")->getStates().front()->findOther(u"Convoy");
        auto* convoy = new cConvoyManager(*static_cast<cGlaElementGameObj*>(element));
        if (prepare)
            prepare(*convoy);
        layer.addObject(convoy);
        return convoy;
    }

    Definitions definitions;
};

inline bool contains(const std::vector<zSound*>& list, const zSound* sound) {
    for (const zSound* each : list)
        if (each == sound)
            return true;
    return false;
}

} // namespace unittest
