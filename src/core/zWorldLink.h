#pragma once
// What the world-object components of the core need of the world above it:
// the world-object class, the owner's layer and world, and the world's
// input-object list. The world layer installs its implementation at start-up;
// until then world-object components see no world.

class zClass;
class zComponentContainer;
class zWorld2;
class zWorld2Layer;
class zWorld2Obj;

class zWorldLink {
public:
    virtual ~zWorldLink() = default;

    virtual zClass* getWorldObjClass() const = 0;
    // The container as a world object, or null when it is none.
    virtual zWorld2Obj* asWorldObj(zComponentContainer* container) const = 0;
    virtual zWorld2Layer* getLayer(const zWorld2Obj* object) const = 0;
    // Null when the object is in no layer or its layer in no world.
    virtual zWorld2* getWorld(const zWorld2Obj* object) const = 0;
    virtual void addInputObject(zWorld2Obj* object) = 0;
    virtual void removeInputObject(zWorld2Obj* object) = 0;
};

// The installed link, or null; the installer keeps ownership.
zWorldLink* getWorldLink();
void setWorldLink(zWorldLink* link);
