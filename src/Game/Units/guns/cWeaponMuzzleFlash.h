#pragma once
// The muzzle flash of the rifle and the plane machine gun: a player of the
// effects set's "mini-gun" state that a shot restarts from its first frame,
// that the weapon's update advances while it plays and that the weapon's
// render slot draws while it plays. None without the state.

#include "core/math/zRGBA.h"

#include <memory>

class cGlaControllerScene;
class cGlaSceneState;
class zGfx2D;

class cWeaponMuzzleFlash {
public:
    // The level's flash state, when there is one.
    cWeaponMuzzleFlash();
    ~cWeaponMuzzleFlash();
    cWeaponMuzzleFlash(const cWeaponMuzzleFlash&) = delete;
    cWeaponMuzzleFlash& operator=(const cWeaponMuzzleFlash&) = delete;

    cGlaSceneState* getState() const { return m_state; }
    bool isPlaying() const;
    // From frame 0, once, at speed 1.
    void restart();
    void advance();
    // In the colour, under the transform the caller set.
    void draw(zGfx2D* gfx, const zRGBA& colour) const;

private:
    cGlaSceneState* m_state = nullptr;
    std::unique_ptr<cGlaControllerScene> m_player;
};
