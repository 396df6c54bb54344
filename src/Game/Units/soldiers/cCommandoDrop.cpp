/*
 * Drops an enemy commando by parachute. The drop falls with a figure and a shadow built from the
 * definition scene that its soldier type names. On landing it hides them, spawns the soldier from
 * the same definition and puffs dust, and it deletes itself once the dust has no live particles.
 * commandosPerTroopPlane counts the items that the troop plane's flying state carries.
 */
#include "Game/Units/soldiers/cCommandoDrop.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Units/cUnitTestSeam.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zWorld2Layer.h"

#include <vector>

Z_DEFINE_CLASS(cCommandoDrop, cParachuteObject)
Z_REGISTER_CLASS(cCommandoDrop, nullptr);

namespace {
constexpr float kFullTurnDegrees = 360.0f;
const zRGBA kShadowColour(0, 0, 0, 64);

// Soldier type 4 maps to the first name, so type 6 gives index 2. Types below 4 or above 11 give
// an empty name.
constexpr int32_t kFirstCommandoType = 4;
const char16_t* const kCommandoNames[] = {u"Jerry - Rifle",       u"Jerry - Grenade", u"Jerry - Bazooka",
                                          u"Jerry - Flamethrower", u"SS - Bazooka",   u"SS - Dynamite",
                                          u"SS - Flamethrower",   u"SS - Rifle"};
constexpr int32_t kCommandoTypeCount = (int32_t)(sizeof(kCommandoNames) / sizeof(kCommandoNames[0]));

const zString kTroopPlaneScene = u"TroopDrop";
const zString kFlyingState = u"Flying";
const zString kItemDropTemplate = u"Gun - ItemDrop";
const zString kItemCount = u"Amount Of Items";

cGlaScene* definitionNamed(const zString& name) {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    // Returns null when there are no level resources, no object set, or an empty name.
    return definitions && !name.empty() ? definitions->findScene(name) : nullptr;
}

} // namespace

zString commandoSoldierName(int32_t soldierType) {
    const int32_t index = soldierType - kFirstCommandoType;
    return index >= 0 && index < kCommandoTypeCount ? zString(kCommandoNames[index]) : zString();
}

int32_t commandosPerTroopPlane() {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    const cGlaScene* plane = definitions ? definitions->findScene(kTroopPlaneScene) : nullptr;
    const cGlaSceneState* flying = plane ? plane->findState(kFlyingState) : nullptr;
    // Without the scene or its state the count is 0 and a line goes to the log.
    if (!flying) {
        logPrintf(u"Enemy drops: no scene [TroopDrop] with a state [Flying] in the object definitions; its planes "
                  u"bring no troops");
        return 0;
    }
    std::vector<cGlaElement*> gameObjs;
    std::vector<cGlaElement*> markers;
    // Game objects and markers made from the item drop template both count, each by its item-count
    // property: two drops holding 3 and 2 give 5.
    flying->collectGameObjsByTemplate(gameObjs, kItemDropTemplate);
    flying->collectMarkersByTemplate(markers, kItemDropTemplate);
    int32_t count = 0;
    for (const std::vector<cGlaElement*>* drops : {&gameObjs, &markers})
        for (const cGlaElement* drop : *drops)
            count += drop->getIntProp(kItemCount);
    return count;
}

cCommandoDrop::cCommandoDrop() : cParachuteObject(true) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cCommandoDrop, zEventWorldInitialise>(
        this, &cCommandoDrop::onWorldInitialiseCommando)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cCommandoDrop, zEventUpdate>(this, &cCommandoDrop::onUpdateCommando)));
    // Starts at START_HEIGHT with no vertical speed and not falling; createFallingCommandoDrop is
    // what calls startFalling.
    height = START_HEIGHT;
    verticalSpeed = 0.0f;
    falling = false;
    baseScale = BASE_SCALE;
    scalePerHeightSq = SCALE_PER_HEIGHT_SQ;
}

void cCommandoDrop::setSoldierType(int32_t type) {
    soldierType = type;
    soldierName = commandoSoldierName(type);
}

void cCommandoDrop::onWorldInitialiseCommando(zEventWorldInitialise* event) {
    // Builds the figure only once, so a repeated world initialisation keeps the first one.
    if (!figure) {
        cGlaScene* scene = definitionNamed(soldierName);
        figure = new zGlaAnimRenderable(scene);
        figure->setSortLayer(FIGURE_SORT_LAYER);
        figure->setRotation(randomRange(0.0f, kFullTurnDegrees) * Z_DEGREES_TO_RADIANS);
        addComponent(figure);
        figureShadow = new zGlaAnimRenderable(scene);
        figureShadow->setSortLayer(SHADOW_SORT_LAYER);
        figureShadow->setColour(kShadowColour);
        figureShadow->setRotation(figure->getRotation());
        addComponent(figureShadow);
        // The figure turns once more, away from its shadow.
        figure->setRotation(randomRange(0.0f, Z_TWO_PI));
        // These are handed to the parachute base's sprite and shadow fields, and the shadow offset
        // is set to the same factors.
        sprite = figure;
        shadow = figureShadow;
        shadowFactorX = SHADOW_FACTOR_X;
        shadowFactorY = SHADOW_FACTOR_Y;
        figureShadow->setOffset(SHADOW_FACTOR_X, SHADOW_FACTOR_Y);
    }
    // The base initialisation runs after the figure exists, on every world initialisation.
    onWorldInitialiseParachute(event);
}

void cCommandoDrop::onLanded() {
    cParachuteObject::onLanded();
    // The figures are hidden even when the spawn fails, and the dust puff follows either way.
    if (figure)
        figure->setVisible(false);
    if (figureShadow)
        figureShadow->setVisible(false);
    cGlaScene* scene = definitionNamed(soldierName);
    zWorld2Layer* layer = getLayer();
    if (!scene) {
        logPrintf(u"ERROR: Spawn failed: Object Named [%s] has does not exist in [objects.cgla] file.",
                  soldierName.c_str());
    } else if (layer) {
        // The soldier takes the drop's place and angle on the enemy team, and is added only when a
        // layer holds the drop.
        if (cVorlashObject* soldier = createBaddyFromDef(scene, getPosition(), getAngle(), TEAM_ENEMY))
            layer->addObject(soldier);
    }
    emitDustPuff();
}

void cCommandoDrop::onUpdateCommando(zEventUpdate* event) {
    onUpdateParachute(event);
    // Deletion waits for the dust's particles to die out; with no dust system the drop is not
    // deleted here.
    if (!isDeleted() && landed && getDust() && getDust()->getSystem()->getLiveCount() == 0)
        deleteObject();
}

cVorlashObject* createFallingCommandoDrop(int32_t, int32_t soldierType) {
    auto* drop = new cCommandoDrop();
    drop->setSoldierType(soldierType);
    // The drop is returned already set falling and not yet in any layer.
    drop->startFalling();
    return drop;
}
