/*
 * Declares the world event classes as plain subclasses of zEvent, whose data lives in public
 * fields set by the sender, with pointers defaulting to null. Two local macros give each class its
 * declaration and, for some, a copying clone. Both macros are undefined at the end, so they do not
 * reach files that include this one. Fields refer to world types only by pointer, so forward
 * declarations suffice.
 */
#pragma once
// Events about world objects, their layers, children, components and
// renderables. Those that override clone keep their class and fields when
// posted; the others arrive as a plain zEvent and are only ever sent.

#include "core/math/zVec2f.h"
#include "core/zEvent.h"

// Declared only, since every event holds these types by pointer.
class zComponent;
class zRenderable2;
class zRigidBody2;
class zWorld2Layer;
class zWorld2Obj;

// Opens the class body with its declaration and switches to public, so the fields that follow are
// public.
#define Z_EVENT_CLASS_BODY(T) \
    Z_DECLARE_CLASS(T)        \
public:

// Copies the whole event as its own class, fields included.
#define Z_EVENT_CLONE(T) \
    zObject* clone() const override { return new T(*this); }

// Events with no fields carry only their class; their clone keeps that class when posted.
class zEventWorldInitialise : public zEvent {
    Z_EVENT_CLASS_BODY(zEventWorldInitialise)
    Z_EVENT_CLONE(zEventWorldInitialise)
};

class zEventAddedToLayer : public zEvent {
    Z_EVENT_CLASS_BODY(zEventAddedToLayer)
    Z_EVENT_CLONE(zEventAddedToLayer)
};

class zEventRemovedFromLayer : public zEvent {
    Z_EVENT_CLASS_BODY(zEventRemovedFromLayer)
    Z_EVENT_CLONE(zEventRemovedFromLayer)
};

class zEventObjectDeleted : public zEvent {
    Z_EVENT_CLASS_BODY(zEventObjectDeleted)
    Z_EVENT_CLONE(zEventObjectDeleted)
};

class zEventChildAdded : public zEvent {
    Z_EVENT_CLASS_BODY(zEventChildAdded)
    Z_EVENT_CLONE(zEventChildAdded)
    zWorld2Obj* child = nullptr;
};

class zEventChildRemoved : public zEvent {
    Z_EVENT_CLASS_BODY(zEventChildRemoved)
    zWorld2Obj* child = nullptr;
};

class zEventAddObjectToLayer : public zEvent {
    Z_EVENT_CLASS_BODY(zEventAddObjectToLayer)
    zWorld2Obj* object = nullptr;
    zWorld2Layer* layer = nullptr;
};

class zEventRemoveObjectFromLayer : public zEvent {
    Z_EVENT_CLASS_BODY(zEventRemoveObjectFromLayer)
    zWorld2Obj* object = nullptr;
    zWorld2Layer* layer = nullptr;
};

class zEventSyncTransformFromPhysics : public zEvent {
    Z_EVENT_CLASS_BODY(zEventSyncTransformFromPhysics)
    zVec2f position; // world
    float angle = 0.0f; // radians
    zRigidBody2* body = nullptr;
};

class zEventTransformChanged : public zEvent {
    Z_EVENT_CLASS_BODY(zEventTransformChanged)
    zVec2f oldPosition;
    float oldAngle = 0.0f;
    zWorld2Obj* object = nullptr;
};

class zEventTransformChanged3D : public zEvent {
    Z_EVENT_CLASS_BODY(zEventTransformChanged3D)
};

class zEventRenderableAdded : public zEvent {
    Z_EVENT_CLASS_BODY(zEventRenderableAdded)
};

class zEventRenderableRemoved : public zEvent {
    Z_EVENT_CLASS_BODY(zEventRenderableRemoved)
    Z_EVENT_CLONE(zEventRenderableRemoved)
    zWorld2Obj* object = nullptr;
    zRenderable2* renderable = nullptr;
};

class zEventRenderablesChanged : public zEvent {
    Z_EVENT_CLASS_BODY(zEventRenderablesChanged)
    Z_EVENT_CLONE(zEventRenderablesChanged)
    zWorld2Obj* object = nullptr;
};

class zEventObjectComponentsChanged : public zEvent {
    Z_EVENT_CLASS_BODY(zEventObjectComponentsChanged)
    zWorld2Obj* object = nullptr;
    zComponent* component = nullptr;
    bool removed = false;
};

#undef Z_EVENT_CLASS_BODY
#undef Z_EVENT_CLONE
