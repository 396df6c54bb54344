/*
 * Shell explosion. The constructor sets the damage and radius and attaches the first state of the
 * level's "Explosion" scene as a randomly rotated animation scaled by half the size. It also
 * registers two handlers. When the world initialises, the shared damage pass runs once, and each
 * update deletes the object as soon as its animation is missing or has stopped playing.
 */
#include "Game/Effects/explosions/cExplosionShell.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"

Z_DEFINE_CLASS(cExplosionShell, cExplosion)
Z_REGISTER_CLASS(cExplosionShell, nullptr);

namespace {

// Returns null when level resources, the effects set, the scene or any state is missing.
cGlaSceneState* explosionState() {
    cGlaSet* effects = gLevelResources ? gLevelResources->effectsSet : nullptr;
    cGlaScene* scene = effects ? effects->findScene(u"Explosion") : nullptr;
    return scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr;
}

} // namespace

cExplosionShell::cExplosionShell(float amount, float radius, float size) {
    setDamageAndRadius(amount, radius);
    if (cGlaSceneState* state = explosionState()) {
        m_animation = new zGlaAnimRenderable(state);
        m_animation->setSortLayer(ANIMATION_LAYER);
        m_animation->setRotation(randomFloat(Z_TWO_PI));
        // Example: a size of 4 gives a scale of 2 on both axes.
        m_animation->setScale(size / 2.0f, size / 2.0f);
        addComponent(m_animation);
        if (state->isAnimated())
            m_animation->play(false, 1.0f);
    }
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cExplosionShell, zEventWorldInitialise>(this, &cExplosionShell::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cExplosionShell, zEventUpdate>(this, &cExplosionShell::onUpdate)));
}

void cExplosionShell::onWorldInitialise(zEventWorldInitialise*) { applySharedDamage(); }

void cExplosionShell::onUpdate(zEventUpdate*) {
    if (isDeleted())
        return;
    const cGlaControllerScene* player = m_animation ? m_animation->getCurrentController() : nullptr;
    // Without an animation, or with one that never plays, the shell is deleted on its first
    // update.
    if (!player || !player->isPlaying())
        deleteObject();
}
