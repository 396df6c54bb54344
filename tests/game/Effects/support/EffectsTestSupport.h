#pragma once
// The world of the effect tests: a layer with the game's physics (no
// gravity, the game's collision matrix) stepped at 60 steps per second, and
// fragment states built in memory (one picture sprite and the zones that
// cut it).

#include "game/support/DefinitionBuilder.h"
#include "game/support/GameStep.h"

#include "Game/Base/collision/cCollisionMatrix.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "core/zEventUpdate.h"
#include "game/support/LiveObjects.h"
#include "gla/cGlaElement.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <memory>
#include <vector>

namespace effectstest {

using gametest::kStep;
using gametest::stepEvent;

constexpr int32_t kPlayerSide = cVorlashObject::TEAM_PLAYER;
constexpr int32_t kEnemySide = cVorlashObject::TEAM_ENEMY;

class EffectsLayer {
public:
    EffectsLayer() : physics(gametest::addGamePhysics(layer)) { layer.initialise(); }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            zEventUpdate update = stepEvent();
            layer.update(&update);
        }
    }
    template <typename T>
    std::vector<T*> objectsOf() {
        return gametest::liveObjectsOf<T>(layer);
    }

    zWorld2Layer layer;
    zPhysicsSystem2* physics;
};

// A texture without pixels, for cutting: only its size counts.
class SizedTexture {
public:
    SizedTexture(int32_t width, int32_t height) : texture(new zTexture(nullptr, width, height, 1, 1, 0, 0)) {
        texture->addRef();
    }
    ~SizedTexture() { texture->releaseRef(); }
    SizedTexture(const SizedTexture&) = delete;
    SizedTexture& operator=(const SizedTexture&) = delete;

    zTexture* texture;
};

// A "Fragments" state: a picture sprite element and cutting zones.
class FragmentStateBuilder {
public:
    explicit FragmentStateBuilder(const zString& name = u"Fragments") {
        state = glatest::SceneBuilder::addState(*definitions.scene, name, 1);
    }
    ~FragmentStateBuilder() {
        for (zSprite* sprite : m_sprites)
            sprite->releaseRef();
    }

    // A sprite of the texture's pixel rectangle, centred at the position (world units).
    cGlaElementSprite* addPicture(zTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height,
                                  const zVec2f& position = zVec2f()) {
        auto* sprite = new zSprite();
        sprite->addRef();
        sprite->set(nullptr, texture, x, y, width, height);
        m_sprites.push_back(sprite);
        auto* element = glatest::SceneBuilder::add<cGlaElementSprite>(*state, u"Picture");
        element->position.addKey(0, position);
        element->sprite.addKey(0, sprite);
        return element;
    }
    cGlaElementZone* addZone(const std::vector<zVec2f>& points, const zVec2f& position = zVec2f()) {
        std::unique_ptr<cGlaElementZone> zone(new cGlaElementZone());
        zone->setName(u"Piece");
        zone->glaTemplate = definitions.templateNamed(u"Zone - Fragment");
        zone->position.addKey(0, position);
        zone->points = points;
        zone->computeShape();
        return static_cast<cGlaElementZone*>(state->addOther(std::move(zone)));
    }
    // A square zone of the half size centred on the point.
    cGlaElementZone* addSquare(const zVec2f& centre, float half) {
        return addZone(gametest::DefinitionBuilder::square(half), centre);
    }

    gametest::DefinitionBuilder definitions;
    cGlaSceneState* state = nullptr;

private:
    std::vector<zSprite*> m_sprites;
};

} // namespace effectstest
