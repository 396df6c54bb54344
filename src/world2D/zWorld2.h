#pragma once
// The root of the scene graph: its ordered layers (owned) and the input
// objects that receive zEventInputUpdate. Only the parts the layers and
// their objects rely on are here.

#include "core/zComponentContainer.h"
#include "core/zString.h"
#include "gfx2d/debug/zDbgHelper.h"

#include <cstdint>

#include <vector>

class zWorld2Layer;
class zWorld2Obj;

class zWorld2 : public zComponentContainer {
    Z_DECLARE_CLASS(zWorld2)
public:
    // Bits of the debug visualisations, one per "World" toggle row.
    enum DebugFlag : int32_t {
        DEBUG_PHYSICS = 1,
        DEBUG_RENDER_TREE = 2,
        DEBUG_SOUNDS = 4,
        DEBUG_ACTIVATION = 8,
        DEBUG_GRID = 16,
    };

    // Registers the toggle rows on the debug page "World".
    zWorld2();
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

    // Set by the "World" debug rows.
    void setVisualizePhysics(bool on) { setDebugFlag(DEBUG_PHYSICS, on); }
    void setVisualizeRenderTree(bool on) { setDebugFlag(DEBUG_RENDER_TREE, on); }
    void setVisualizeSounds(bool on) { setDebugFlag(DEBUG_SOUNDS, on); }
    void setVisualizeActivation(bool on) { setDebugFlag(DEBUG_ACTIVATION, on); }
    void setVisualizeGrid(bool on) { setDebugFlag(DEBUG_GRID, on); }
    int32_t getDebugFlags() const { return m_debugFlags; }
    zDbgHelper& getDebugHelper() { return m_debugHelper; }

private:
    void setDebugFlag(int32_t flag, bool on) { m_debugFlags = on ? (m_debugFlags | flag) : (m_debugFlags & ~flag); }

    std::vector<zWorld2Layer*> m_layers;
    std::vector<zWorld2Obj*> m_inputObjects;
    // Destroyed after the layers, taking the rows with it.
    zDbgHelper m_debugHelper;
    int32_t m_debugFlags = 0;
};
