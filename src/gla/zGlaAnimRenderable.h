#pragma once
// The drawable component through which a world object shows GLA scene
// states. It keeps one scene controller per state it has shown (reused,
// rewound to frame 0, when the state comes back), advances the current one
// on every update of the owning object, and draws its controllers under the
// renderable's offset, rotation, scale, colour and sort layer. A state change
// never starts playback: callers follow setState with play.

#include "world2D/zRenderable2.h"

#include <cstdint>
#include <map>
#include <memory>

class cGlaControllerScene;
class cGlaScene;
class cGlaSceneState;
class zEventUpdate;

class zGlaAnimRenderable : public zRenderable2 {
    Z_DECLARE_CLASS(zGlaAnimRenderable)
public:
    // No state: hidden.
    zGlaAnimRenderable();
    // Shows the scene's first state (nothing for a scene without states).
    explicit zGlaAnimRenderable(cGlaScene* scene);
    explicit zGlaAnimRenderable(cGlaSceneState* state);
    ~zGlaAnimRenderable() override;

    // None hides the renderable (the controllers made so far stay). A state
    // becomes current with its controller, made on first use, else rewound
    // to frame 0 and stopped; the bounds become the state's.
    void setState(cGlaSceneState* state);
    cGlaSceneState* getState() const;
    // Starts the current state's clock; nothing without a state or for a
    // state that does not animate.
    void play(bool loop, float speed);
    // Clamped into the state, stopped, and applied.
    void setFrame(int32_t frame);
    int32_t getFrame() const;

    // When set, the renderable hides once the current clock stops.
    void setHideWhenFinished(bool hide) { m_hideWhenFinished = hide; }
    bool getHideWhenFinished() const { return m_hideWhenFinished; }

    // Derived renderables draw its controllers themselves.
    cGlaControllerScene* getCurrentController() const { return m_current; }
    // The controller made for a state, or none.
    cGlaControllerScene* getControllerFor(cGlaSceneState* state) const;

    void onUpdate(zEventUpdate* event);
    void render(zGfx2D* gfx) override;

private:
    void registerHandlers();

    cGlaControllerScene* m_current = nullptr;
    std::map<cGlaSceneState*, std::unique_ptr<cGlaControllerScene>> m_controllers;
    bool m_hideWhenFinished = false;
};
