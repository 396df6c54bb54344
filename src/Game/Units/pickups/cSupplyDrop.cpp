/*
 * Builds a parachute object whose look and shadow are both drawn from the level's Canister scene
 * at one random angle. It hands them to the base class as sprite and shadow, together with this
 * drop's height and scaling constants. When the base class reports landing, the looks are hidden
 * and a crate takes their place. When it reports the canopy folded, the drop waits for its dust to
 * die out before deleting itself.
 */
#include "Game/Units/pickups/cSupplyDrop.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Units/pickups/cSupplyCrate.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cSupplyDrop, cParachuteObject)
Z_REGISTER_CLASS(cSupplyDrop, nullptr);

const char16_t* const cSupplyDrop::CANISTER_DEFINITION = u"Canister";

namespace {
const zRGBA kShadowColour(0, 0, 0, 64);

cGlaScene* canisterScene() {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    return definitions ? definitions->findScene(cSupplyDrop::CANISTER_DEFINITION) : nullptr;
}

} // namespace

cSupplyDrop::cSupplyDrop(zWorld2Obj* /*carrier*/) : cParachuteObject(false) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSupplyDrop, zEventUpdate>(this, &cSupplyDrop::onUpdateSupplyDrop)));
    cGlaScene* scene = canisterScene();
    // Look and shadow share one random rotation so the shadow matches the canister.
    const float angle = Z_TWO_PI * randomUnit();
    look = new zGlaAnimRenderable(scene);
    look->setSortLayer(LOOK_SORT_LAYER);
    look->setRotation(angle);
    lookShadow = new zGlaAnimRenderable(scene);
    lookShadow->setColour(kShadowColour);
    lookShadow->setSortLayer(SHADOW_SORT_LAYER);
    lookShadow->setRotation(angle);
    addComponent(look);
    addComponent(lookShadow);
    // Assigning these base-class fields hands the parachute logic the two renderables; the fields
    // after set a start height of 30 above ground level 0.
    sprite = look;
    shadow = lookShadow;
    height = START_HEIGHT;
    falling = false;
    groundHeight = 0.0f;
    baseScale = BASE_SCALE;
    scalePerHeightSq = SCALE_PER_HEIGHT_SQ;
    shadowFactorX = SHADOW_FACTOR_X;
    shadowFactorY = SHADOW_FACTOR_Y;
}

void cSupplyDrop::onLanded() {
    // The base landing runs first. The canister looks are hidden rather than removed because the
    // object stays alive until its dust clears, and the crate is added only when the drop is on a
    // layer.
    cParachuteObject::onLanded();
    look->setVisible(false);
    lookShadow->setVisible(false);
    if (zWorld2Layer* layer = getLayer())
        addSupplyCrate(*layer, getPosition(), getAngle(), CRATE_TEAM);
    emitDustPuff();
}

void cSupplyDrop::onUpdateSupplyDrop(zEventUpdate* event) {
    onUpdateParachute(event);
    // Deletion needs both the folded canopy, reported through onCanopyFolded, and no live dust
    // particles, so the puff from onLanded finishes first.
    if (!isDeleted() && finished && getDust()->getSystem()->getLiveCount() == 0)
        deleteObject();
}
