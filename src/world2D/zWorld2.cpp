#include "world2D/zWorld2.h"

#include "gfx2d/debug/zDbgBoundRows.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>

Z_DEFINE_CLASS(zWorld2, zComponentContainer)
Z_REGISTER_CLASS(zWorld2, nullptr);

zWorld2::zWorld2() {
    using Setter = void (zWorld2::*)(bool);
    static const struct {
        const char16_t* label;
        Setter setter;
    } kToggles[] = {
        {u"Visualize Physics", &zWorld2::setVisualizePhysics},
        {u"Visualize Render Tree", &zWorld2::setVisualizeRenderTree},
        {u"Visualize Sounds", &zWorld2::setVisualizeSounds},
        {u"Visualize Activation", &zWorld2::setVisualizeActivation},
        {u"Visualize Grid", &zWorld2::setVisualizeGrid},
    };
    m_debugHelper.setName(u"World");
    // The overlay "World Stats" comes first, once the world's overlay exists.
    for (const auto& toggle : kToggles)
        m_debugHelper.addElement(new zDbgToggleButtonMethod<zWorld2>(toggle.label, this, toggle.setter));
}

zWorld2::~zWorld2() {
    std::vector<zWorld2Layer*> layers;
    layers.swap(m_layers);
    for (zWorld2Layer* layer : layers)
        delete layer;
    m_inputObjects.clear();
}

void zWorld2::addLayer(zWorld2Layer* layer) {
    m_layers.push_back(layer);
    layer->setWorld(this);
}

void zWorld2::removeLayer(zWorld2Layer* layer) {
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end())
        return;
    m_layers.erase(it);
    layer->setWorld(nullptr);
}

zWorld2Layer* zWorld2::getLayer(const zString& name) const {
    for (zWorld2Layer* layer : m_layers)
        if (layer->getName() == name)
            return layer;
    return nullptr;
}

zWorld2Obj* zWorld2::findObject(const zString& layerName, const zString& objectName) const {
    zWorld2Layer* layer = getLayer(layerName);
    return layer ? layer->getObjectByName(objectName) : nullptr;
}

zWorld2Obj* zWorld2::findObjectByName(const zString& name) const {
    for (zWorld2Layer* layer : m_layers)
        if (zWorld2Obj* object = layer->getObjectByName(name))
            return object;
    return nullptr;
}

void zWorld2::removeInputObject(zWorld2Obj* object) {
    auto it = std::find(m_inputObjects.begin(), m_inputObjects.end(), object);
    if (it != m_inputObjects.end())
        m_inputObjects.erase(it);
}
