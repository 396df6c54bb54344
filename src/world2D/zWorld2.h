#pragma once
// The root of the scene graph: its ordered layers (owned) and the input
// objects that receive zEventInputUpdate. Only the parts the layers and
// their objects rely on are here.

#include "core/zComponentContainer.h"
#include "core/zString.h"

#include <vector>

class zWorld2Layer;
class zWorld2Obj;

class zWorld2 : public zComponentContainer {
    Z_DECLARE_CLASS(zWorld2)
public:
    zWorld2() = default;
    // Deletes every layer in list order (each deletes its objects).
    ~zWorld2() override;

    void addLayer(zWorld2Layer* layer);
    // Does not delete the layer.
    void removeLayer(zWorld2Layer* layer);
    zWorld2Layer* getLayer(const zString& name) const;
    const std::vector<zWorld2Layer*>& getLayers() const { return m_layers; }
    zWorld2Obj* findObject(const zString& layerName, const zString& objectName) const;
    zWorld2Obj* findObjectByName(const zString& name) const;

    // No duplicate check; removal takes the first occurrence.
    void addInputObject(zWorld2Obj* object) { m_inputObjects.push_back(object); }
    void removeInputObject(zWorld2Obj* object);
    const std::vector<zWorld2Obj*>& getInputObjects() const { return m_inputObjects; }

private:
    std::vector<zWorld2Layer*> m_layers;
    std::vector<zWorld2Obj*> m_inputObjects;
};
