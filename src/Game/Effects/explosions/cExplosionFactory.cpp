/*
 * Builds the explosion of a destroyed object. The size is clamped to a row of kSizes, and the
 * source's local bounds are scaled by that row's box scale. The centre of the scaled box, offset
 * from the source's position, becomes the explosion's position. makeKind picks the class for the
 * kind and soundsOfKind picks its sound list. The explosion is then placed, flagged, put on the
 * enemy team and added to the source's layer, and a critical hit adds a cCriticalSpark at the same
 * centre.
 */
#include "Game/Effects/explosions/cExplosionFactory.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/explosions/cCriticalSpark.h"
#include "Game/Effects/explosions/cEffectExplosions.h"
#include "Game/Effects/explosions/cExplosionBigVehicle.h"
#include "Game/Effects/explosions/cExplosionSound.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

namespace {

// pair feeds the square size given to the generic, ordnance and fuel kinds. boxScale multiplies
// the source's bounds for the box-sized kinds and for placement.
struct SizeRow {
    float pair;
    float boxScale;
};
// By size 0-3: the size pair (pair, pair) and the box scale.
constexpr SizeRow kSizes[] = {{3.0f, 0.5f}, {4.0f, 1.0f}, {5.0f, 1.5f}, {6.0f, 2.0f}};
constexpr float kLargeVehicleScale = 1.5f;

// Without level resources this returns a static empty list, so the reference kept by the
// constructor stays valid.
const cSpriteList& spritesOf(cSpriteList cLevelResources::*list) {
    static const cSpriteList none;
    return gLevelResources ? gLevelResources->*list : none;
}

// The kind's sound set; none for kinds without one.
const cSoundList* soundsOfKind(int32_t kind) {
    // Kinds that share a sound list fall through to one case. Every kind not listed here makes no
    // sound.
    switch (kind) {
    case EXPLOSION_BUILDING:
        return &explosionsound::levelList(&cLevelResources::buildingExplosionSounds);
    case EXPLOSION_WALL:
    case EXPLOSION_WALL_2:
        return &explosionsound::levelList(&cLevelResources::wallSmashSounds);
    case EXPLOSION_TREE:
    case EXPLOSION_TREE_2:
        return &explosionsound::levelList(&cLevelResources::treeSmashSounds);
    case EXPLOSION_METAL_LOCKER:
    case EXPLOSION_METAL_LOCKER_2:
        return &explosionsound::levelList(&cLevelResources::metalLockerSmashSounds);
    case EXPLOSION_ELECTRICAL_GENERIC:
    case EXPLOSION_ELECTRICAL:
        return &explosionsound::levelList(&cLevelResources::machineDamageSounds);
    default:
        return nullptr;
    }
}

cExplosion* makeKind(int32_t kind, int32_t size, cVorlashObject* source, const zVec2f& pair, const zVec2f& boxSize,
                     bool critical) {
    // Generic, ordnance and fuel kinds get the fixed size pair. Haystack, dusty and vehicle kinds
    // get the scaled box size, and the big vehicle gets the source itself.
    switch (kind) {
    case EXPLOSION_GENERIC:
    case EXPLOSION_ELECTRICAL_GENERIC:
        return new cEffectGenericExplosion(pair);
    case EXPLOSION_ORDNANCE:
        return new cExplosionOrdnance(pair);
    case EXPLOSION_FUEL:
        return new cExplosionFuel(pair);
    case EXPLOSION_HAYSTACK:
        return new cEffectHaystackExplosion(boxSize, spritesOf(&cLevelResources::hayParticleSprites), true);
    case EXPLOSION_LEAVES:
        return new cEffectHaystackExplosion(boxSize, spritesOf(&cLevelResources::leafParticleSprites), false);
    case EXPLOSION_PALM_LEAVES:
        return new cEffectHaystackExplosion(boxSize, spritesOf(&cLevelResources::palmLeafSprites), true);
    case EXPLOSION_BUILDING:
    case EXPLOSION_WALL:
    case EXPLOSION_WALL_2:
    case EXPLOSION_TREE:
    case EXPLOSION_TREE_2:
    case EXPLOSION_METAL_LOCKER:
    case EXPLOSION_METAL_LOCKER_2:
        return new cEffectDustyExplosion(boxSize);
    case EXPLOSION_VEHICLE:
        return new cExplosionVehicle(boxSize, critical);
    case EXPLOSION_LARGE_VEHICLE:
        // Example: a 4 x 2 box becomes 6 x 3.
        return new cExplosionVehicle(boxSize * kLargeVehicleScale, critical);
    case EXPLOSION_BIG_VEHICLE:
        return new cExplosionBigVehicle(source, size, critical);
    case EXPLOSION_ELECTRICAL:
        return new cExplosionElectrical(boxSize);
    case EXPLOSION_ROLLING_BOMB:
        return new cExplosionRollingBomb(boxSize);
    default:
        return nullptr;
    }
}

} // namespace

zAABB2f explosionBoundsOf(cVorlashObject* source) {
    // A body without shapes (a building whose parts take the hits) has an
    // empty box, whose centre is no place: the next choice serves.
    if (zRigidBody2* body = source->getBody()) {
        body->updateBounds();
        const zAABB2f box = body->getLocalBounds();
        // A box with min above max is empty, so the renderable rectangle is tried next.
        if (box.minX <= box.maxX && box.minY <= box.maxY)
            return box;
    }
    if (auto* scene = static_cast<zGlaAnimRenderable*>(source->findComponent(zGlaAnimRenderable::getStaticClass())))
        return scene->getLocalRect();
    return zAABB2f(-1.0f, -1.0f, 1.0f, 1.0f);
}

cExplosion* createExplosion(int32_t size, cVorlashObject* source, int32_t kind, bool critical) {
    zWorld2Layer* layer = source ? source->getLayer() : nullptr;
    if (!layer)
        return nullptr;
    // kSizes has four rows, so the clamped size must stay within 0-3 to index it.
    const int32_t known = clampExplosionSize(size, source);
    const SizeRow& row = kSizes[known];
    zAABB2f box = explosionBoundsOf(source);
    // Scaling is about the source's position, so an offset box shifts too. Example: (0, 0, 2, 2)
    // at box scale 0.5 becomes (0, 0, 1, 1), and its centre moves from (1, 1) to (0.5, 0.5).
    box = zAABB2f(box.minX * row.boxScale, box.minY * row.boxScale, box.maxX * row.boxScale, box.maxY * row.boxScale);
    const zVec2f centre = source->getPosition() + zVec2f(box.minX + box.maxX, box.minY + box.maxY) * 0.5f;

    cExplosion* explosion =
        makeKind(kind, known, source, zVec2f(row.pair, row.pair), box.getSize(), critical);
    // The sound is spawned even when makeKind returned no explosion.
    if (const cSoundList* sounds = soundsOfKind(kind))
        explosionsound::spawnRandom(*source, *sounds);
    if (explosion) {
        explosion->setTransform(centre, source->getAngle());
        // The critical flag is set here for every kind, not only the vehicle kinds that also
        // receive it in their constructor.
        explosion->critical = critical;
        explosion->setKind(static_cast<cExplosionKind>(kind));
        explosion->setTeam(cVorlashObject::TEAM_ENEMY);
        layer->addObject(explosion);
    }
    // The spark does not depend on an explosion having been made.
    if (critical) {
        auto* spark = new cCriticalSpark();
        spark->setPosition(centre);
        layer->addObject(spark);
    }
    return explosion;
}
