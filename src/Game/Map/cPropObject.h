#pragma once
// A destructible piece of scenery (barrels, posts, crates) described by a
// definition scene of the object definitions: it shows the definition's
// first state, stands still or slides as a damped body, takes damage from
// weapons and from vehicles that ram it, lets heavy vehicles crush through
// it, and when destroyed breaks into debris, explodes and drops pickups.
// The level's object factory makes props from "Prop" and "Prop - "
// elements; supply crates are made from a definition name.

#include "Game/Base/drops/cPickupDrop.h"
#include "Game/Base/objects/cVorlashObject.h"

#include <cstdint>

class cEventDestroy;
class cGlaElementGameObj;
class cGlaScene;
class cGlaSceneState;
class cVorlashGlaRenderable;
class zEventContact2;
class zRenderable2;

class cPropObject : public cVorlashObject {
    Z_DECLARE_CLASS(cPropObject)
public:
    static constexpr float ACTIVATION_RADIUS = 4.0f;
    static constexpr int32_t ACTIVATION_MODE = 1;
    static constexpr float DEFAULT_RADIUS = 1.0f;
    static constexpr int32_t COLLISION_KIND_PROP = 2;
    static constexpr float DAMPING = 1.5f;
    static constexpr int32_t SHADOW_SORT_LAYER = 52;
    static constexpr float ANIMATION_SPEED = 0.5f;

    // From a level element: the definition its "Scene" names, else the
    // template's name after "Prop - "; without either a warning box and an
    // inert prop.
    explicit cPropObject(cGlaElementGameObj& element);
    // From a definition of the object definitions by name, unnamed and
    // unplaced: the caller names and places it. Inert, after the warning
    // box, when there is no such definition.
    static cPropObject* createFromDef(const zString& definitionName);

    // Asked before each contact of a smashable prop's body is solved: false lets a crushing vehicle through.
    bool shouldCollide(const zEventContact2& contact);
    void onContact(zEventContact2* event);
    void onDestroy(cEventDestroy* event);

    cVorlashGlaRenderable* renderable = nullptr;
    cPickupDrop pickupDrop;
    int32_t smashable = 0;
    bool isStatic = true;
    int32_t explosionSize = 0;
    int32_t explosionType = 0;
    cGlaSceneState* fragmentsState = nullptr;
    zRenderable2* shadowProjector = nullptr;

protected:
    cPropObject();
    // Everything the definition gives; placing comes between reading the
    // keys and building the body, as the element constructor asks.
    void readDefinition(cGlaScene& definition, const cGlaElementGameObj* placement);

private:
    float m_shadowLength = 0.0f;
};

// "Load Level Warning" with the prop's name when its definition cannot be found.
void reportMissingPropDefinition(const zString& name);
