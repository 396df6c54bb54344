#pragma once
// A renderable that owns a particle system, steps it on every update and
// draws it in its sort layer. The particles carry their own positions in
// the space the renderable is drawn in; the bounds follow the live ones.

#include "world2D/zRenderable2.h"

#include <memory>

class zEventUpdate;
class zParticleSystem;

class zRenderableParticleSystem : public zRenderable2 {
    Z_DECLARE_CLASS(zRenderableParticleSystem)
public:
    explicit zRenderableParticleSystem(int32_t capacity);
    ~zRenderableParticleSystem() override;

    zParticleSystem* getSystem() const { return m_system.get(); }

    void render(zGfx2D* gfx) override;

private:
    void onUpdate(zEventUpdate* event);

    std::unique_ptr<zParticleSystem> m_system;
};
