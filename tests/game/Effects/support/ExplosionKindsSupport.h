#pragma once
// The level the explosion kinds run in: the effects' sprite lists filled with
// sprites of their own, the sound lists with sounds of their own (every play
// noted), tuning values set per test, display settings made current, and a
// physics layer with the game's collision table.

#include "game/Effects/support/EffectsDrawSupport.h"
#include "game/Effects/support/ExplosionTestSupport.h"
#include "game/Effects/support/SoundRecorder.h"

#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "game/support/LiveObjects.h"
#include "gfx2d/zParticleSystem.h"
#include "world2D/zRenderableParticleSystem.h"

#include <map>
#include <memory>
#include <vector>

namespace effectstest {

// The live particles of a system, oldest first.
inline std::vector<const zParticle*> liveParticles(const zParticleSystem& system) {
    std::vector<const zParticle*> list;
    for (const zParticle* p = system.getFirst(); p; p = p->next)
        list.push_back(p);
    return list;
}

inline bool holds(const std::vector<zSprite*>& list, const zSprite* sprite) {
    for (const zSprite* own : list)
        if (own == sprite)
            return true;
    return false;
}

class ExplosionLevelFixture : public LevelDrawFixture {
protected:
    void SetUp() override {
        LevelDrawFixture::SetUp();
        freshWorld();
        m_savedStats.reset(new cWeaponStats(gWeaponStats));
        gDisplaySettings = &display;
        cLevelResources& level = resources();
        for (cSpriteList* list : {&level.flameSprites, &level.flameTrailSprites, &level.incendiaryCloudSprites,
                                  &level.shrapnelASprites, &level.shrapnelBSprites, &level.smokeSprites,
                                  &level.shellPuffSprites, &level.hayParticleSprites, &level.leafParticleSprites,
                                  &level.palmLeafSprites, &level.fireTrailSprites, &level.lightningSprites,
                                  &level.incendiaryCurve2Sprites, &level.shellSprites, &level.heavyShellSprites,
                                  &level.groundFlameSprites})
            fill(*list, list->size());
        for (uint32_t run = 0; run < cLevelResources::kBigExplosionRuns; ++run)
            level.bigExplosionSprites[run] = cSpriteList(48, spriteOf(2, 2, zRGBA(255, 200, 0)));
        level.dustCloudSprite = spriteOf(2, 2, zRGBA(200, 180, 150));
        level.whiteDiscSprite = spriteOf(2, 2, zRGBA(255, 255, 255));
        level.bootSprite = spriteOf(2, 2, zRGBA(80, 60, 40));
        level.rocketSprite = spriteOf(2, 2, zRGBA(90, 90, 90));
        level.bulletHoleSprite = spriteOf(2, 2, zRGBA(20, 20, 20));
        level.bulletPlumeSprite = spriteOf(2, 2, zRGBA(240, 220, 160));
        for (cSoundList* list : {&level.grenadeExplosionSounds, &level.shellExplosionSounds,
                                 &level.soldierGrenadeThrowSounds, &level.soldierBlownUpSounds,
                                 &level.heavyExplosionSounds, &level.criticalHitSounds,
                                 &level.criticalHitSingleSounds, &level.haySmashSounds,
                                 &level.buildingExplosionSounds, &level.wallSmashSounds, &level.treeSmashSounds,
                                 &level.metalLockerSmashSounds, &level.machineDamageSounds,
                                 &level.soldierGrenadeShoutSounds, &level.bazookaExplosionSounds,
                                 &level.planeGunGroundSounds, &level.planeGunGroundPairSounds, &level.bazookaHitSounds})
            fillSounds(*list, list->size());
        for (uint32_t weight = 0; weight < cLevelResources::kWeaponLevels; ++weight)
            fillSounds(level.tankExplosionSounds[weight], level.tankExplosionSounds[weight].size());
    }
    void TearDown() override {
        world.reset();
        gDisplaySettings = nullptr;
        gWeaponStats = *m_savedStats;
        m_sounds.clear();
        LevelDrawFixture::TearDown();
    }

    // A new layer that has run one step, as a level's has: objects added to
    // it catch up on that step as they join.
    void freshWorld() {
        world.reset(new explosiontest::BlastWorld());
        world->step();
    }
    // Sets the explosion at the point and adds it to the layer: it starts now.
    template <typename T>
    T* explode(T* explosion, const zVec2f& at = zVec2f()) {
        explosion->setPosition(at);
        world->layer().addObject(explosion);
        return explosion;
    }
    template <typename T>
    std::vector<T*> objectsOf() {
        return gametest::liveObjectsOf<T>(world->layer());
    }
    // The sound set that a level list holds.
    const SoundSet& setOf(const cSoundList& list) { return *m_sounds.at(&list); }

    cDisplaySettings display;
    SoundRecorder sounds;
    std::unique_ptr<explosiontest::BlastWorld> world;

private:
    // A list of the same length (at least one) of distinct sprites.
    void fill(cSpriteList& list, size_t count) {
        list.clear();
        for (size_t i = 0; i < std::max<size_t>(count, 1); ++i)
            list.push_back(spriteOf(2, 2, zRGBA((uint8_t)(40 * i), 100, 200)));
    }
    void fillSounds(cSoundList& list, size_t count) {
        auto& set = m_sounds[&list];
        set.reset(new SoundSet(std::max<size_t>(count, 1)));
        list = set->sounds;
    }

    std::unique_ptr<cWeaponStats> m_savedStats;
    std::map<const cSoundList*, std::unique_ptr<SoundSet>> m_sounds;
};

} // namespace effectstest
