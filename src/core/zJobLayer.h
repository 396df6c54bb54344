#pragma once
// Jobs that add an object to a layer or delete it from its layer. Templates
// over the layer and object classes: the world instantiates them with
// zWorld2Layer and zWorld2Obj (aliases below).

#include "core/zJob.h"

template <typename Layer, typename Object>
class zJobLayerObject : public zJob {
public:
    zJobLayerObject(Layer* layer, Object* object) : zJob(layer), m_object(object) {}

protected:
    Layer* getLayer() const { return static_cast<Layer*>(getTarget()); }
    Object* getObject() const { return m_object.get(); }

private:
    zWeakRefT<Object> m_object;
};

template <typename Layer, typename Object>
class zJobAddObjectT : public zJobLayerObject<Layer, Object> {
public:
    using zJobLayerObject<Layer, Object>::zJobLayerObject;
    void execute() override {
        Layer* layer = this->getLayer();
        Object* object = this->getObject();
        if (layer && object)
            layer->addObject(object);
    }
};

// Removes the object from the layer, then destroys it.
template <typename Layer, typename Object>
class zJobDeleteObjectT : public zJobLayerObject<Layer, Object> {
public:
    zJobDeleteObjectT(Layer* layer, Object* object)
        : zJobLayerObject<Layer, Object>(layer, object), m_name(object->getName()) {}

    void execute() override {
        Layer* layer = this->getLayer();
        Object* object = this->getObject();
        if (!layer || !object)
            return;
        layer->removeObject(object);
        // Removal may have destroyed it (a handler, for example).
        if ((object = this->getObject()) != nullptr)
            delete object;
    }

    // The object's name when the deletion was requested.
    const zString& getName() const { return m_name; }

private:
    zString m_name;
};

class zWorld2Layer;
class zWorld2Obj;
using zJobAddObject = zJobAddObjectT<zWorld2Layer, zWorld2Obj>;
using zJobDeleteObject = zJobDeleteObjectT<zWorld2Layer, zWorld2Obj>;
