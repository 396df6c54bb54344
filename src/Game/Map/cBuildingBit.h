#pragma once
// A destructible structure of the level (house, bunker, tower, depot, or one
// part of such a building), built from an object definition scene whose
// states show it intact ("Default"), in growing damage ("Damaged..."),
// destroyed ("Destroyed") and broken into debris ("Fragments"). It blocks
// the path grid under its shapes, takes damage from weapons (or only from
// bombs, or only from direct hits), shakes and may give way when vehicles
// ram it, and can carry a turret gun, enemy spawners and further parts; a
// building may die with its last part. The layer owns buildings; parts
// made before the building joins a layer are its children.

#include "Game/Base/weapons/cExplosionKind.h"
#include "Game/Base/drops/cPickupDrop.h"
#include "Game/Base/objects/cVorlashObject.h"

#include <cstdint>
#include <vector>

class cEventBuildingBitDestroyed;
class cEventDestroy;
class cEventTakeDamage;
class cGlaElementGameObj;
class cGlaScene;
class cGlaSceneState;
class cMapControl;
class cVorlashGlaRenderable;
class zEventContact2;
class zEventUpdate;
class zEventWorldInitialise;
class zRenderable2;

class cBuildingBit : public cVorlashObject {
    Z_DECLARE_CLASS(cBuildingBit)
public:
    static constexpr float ACTIVATION_RADIUS = 16.0f;
    static constexpr int32_t ACTIVATION_MODE = 1;
    static constexpr int32_t DEFAULT_EXPLOSION_TYPE = EXPLOSION_BUILDING;
    static constexpr int32_t DEFAULT_EXPLOSION_SIZE = 1;
    static constexpr int32_t COLLISION_KIND_BUILDING = 1;
    static constexpr int32_t SHADOW_SORT_LAYER = 63;
    static constexpr float ANIMATION_SPEED = 0.5f;
    // The body group of a building that carries a gun.
    static constexpr int32_t GUN_BODY_GROUP = 26;
    // The gun's further detection ranges are this times its detection range.
    static constexpr float EXTENDED_RANGE_FACTOR = 1.5f;
    static constexpr float HARD_ARMOUR_FACTOR = 1.25f;
    // The shake falls by this per second; the building moves up to shake x the reach.
    static constexpr float SHAKE_DECAY = 4.0f;
    static constexpr float SHAKE_REACH = 0.02f;

    // From a level element naming its definition in "Scene"; without one a
    // warning box and an empty building.
    explicit cBuildingBit(cGlaElementGameObj& element);
    // From a definition at a position and angle (radians), in the parent's
    // space when there is a parent, showing the start state: 0 intact, k the
    // k-th damage state, beyond them destroyed.
    cBuildingBit(cBuildingBit* parent, const zVec2f& position, float angle, cGlaScene* definition,
                 int32_t startState);

    // Shows a state: its shapes, shadow and picture; on the first build also
    // its body, gun and spawners, later with the path grid redrawn; its parts.
    void showState(cGlaSceneState* state, bool firstBuild);
    // Draws the shapes free, redraws the overlapping buildings blocked and rebuilds the cells under them.
    void clearFromPathGrid(cMapControl* map);
    // Whether the level's destructible count considers it.
    bool countsForDestruction() const;

    // The handlers, in their order.
    void onDestroy(cEventDestroy* event);
    void onTakeDamage(cEventTakeDamage* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onContact(zEventContact2* event);
    void onUpdate(zEventUpdate* event);
    void onPartDestroyed(cEventBuildingBitDestroyed* event);
    // Asked before each contact of a smashable building's body is solved: false lets a crushing vehicle through.
    bool shouldCollide(const zEventContact2& contact);

    cPickupDrop pickupDrop;
    bool destroyWhenPartsDestroyed = false;
    int32_t damageIndex = 0;
    std::vector<cGlaSceneState*> damageStates;
    cGlaSceneState* destroyedState = nullptr;
    int32_t explosionSize = DEFAULT_EXPLOSION_SIZE;
    cGlaSceneState* fragmentsState = nullptr;
    cVorlashGlaRenderable* renderable = nullptr;
    zRenderable2* shadowProjector = nullptr;
    bool placedByLevel = false;
    bool bombOnly = true;
    int32_t partCount = 0;
    int32_t partsDestroyed = 0;
    zVec2f homePosition;
    float shake = 0.0f;

private:
    // Field defaults, activation, the damage report and the six handlers.
    cBuildingBit();
    void setUpFromDefinition(cGlaScene& definition, zVec2f position, float angle, cBuildingBit* parent,
                             int32_t startState);
    void readDefinitionKeys(const cGlaScene& definition);
    void collectStates(const cGlaScene& definition);
    void showStartState(const cGlaScene& definition, int32_t startState);
    void buildShapes(cGlaSceneState* state);
    void showShadow(cGlaSceneState* state);
    void showPicture(cGlaSceneState* state);
    void addGun(cGlaSceneState& state);
    void addSpawners(cGlaSceneState& state);
    void addParts(cGlaSceneState& state);
    void playWhoosh(const cEventTakeDamage& event);
    void playUnitHitSound(const cEventTakeDamage& event, float applied);
    void showDamage();
    void reportDestruction();
    // The box of the body's shapes in the layer; empty without shapes.
    zAABB2f shapeBounds();

    int32_t m_explosionType = DEFAULT_EXPLOSION_TYPE;
    float m_shadowLength = 0.0f;
    bool m_directHitOnly = false;

    int32_t m_smashable = 0;
};

// The one part of a building that has exactly one, else none.
cVorlashObject* findSinglePart(cVorlashObject& object);
