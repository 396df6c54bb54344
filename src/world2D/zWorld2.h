#pragma once
// The root of the scene graph: its ordered layers (owned), the input objects
// that receive zEventInputUpdate before the layers move, the per-step update
// and the render over the layers in the order they were added, and the
// switches of the world's debug visualisations. Passes over the layers
// reach layers added meanwhile and skip none when one is removed.

#include "core/zComponent.h"
#include "core/zComponentContainer.h"
#include "core/zString.h"
#include "gfx2d/debug/zDbgHelper.h"

#include <cstdint>
#include <memory>
#include <vector>

class zEventUpdate;
class zGfx2D;
class zWorld2Layer;
class zWorld2Obj;

class zWorld2 : public zComponentContainer {
    Z_DECLARE_CLASS(zWorld2)
public:
    // The bits of the debug flags, one per visualisation.
    enum DebugFlags : int32_t {
        DEBUG_PHYSICS = 1,
        DEBUG_RENDER_TREE = 2,
        DEBUG_SOUNDS = 4,
        DEBUG_ACTIVATION = 8,
        DEBUG_GRID = 16,
    };
    // Room of the debug drawer.
    static constexpr int32_t kDebugGfxVertices = 1024;
    static constexpr int32_t kDebugGfxIndices = 1536;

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
    // The earlier layer wins.
    zWorld2Obj* findObjectByName(const zString& name) const;

    // No duplicate check; removal takes the first occurrence.
    void addInputObject(zWorld2Obj* object) { m_inputObjects.push_back(object); }
    void removeInputObject(zWorld2Obj* object);
    const std::vector<zWorld2Obj*>& getInputObjects() const { return m_inputObjects; }

    // Posted events first, then the world's own handlers, then
    // zEventInputUpdate to each input object, then the layers in order.
    void update(zEventUpdate* event);
    // Initialises every layer, then runs one update with the host's time.
    void initialise();
    // Every layer through its cameras, then the debug visualisations.
    void render();
    // Clears every layer; layers, input objects and debug state stay.
    void clear();

    int32_t getDebugFlags() const { return m_debugFlags; }
    zDbgHelper& getDebugHelper() { return m_debugHelper; }
    void setVisualizePhysics(bool on) { setDebugFlag(DEBUG_PHYSICS, on); }
    void setVisualizeRenderTree(bool on) { setDebugFlag(DEBUG_RENDER_TREE, on); }
    void setVisualizeSounds(bool on) { setDebugFlag(DEBUG_SOUNDS, on); }
    void setVisualizeActivation(bool on) { setDebugFlag(DEBUG_ACTIVATION, on); }
    void setVisualizeGrid(bool on) { setDebugFlag(DEBUG_GRID, on); }
    // None until a render finds a debug flag set.
    zGfx2D* getDebugGfx() const { return m_debugGfx.get(); }

private:
    // Calls the function for each layer in list order. Layers added during
    // the pass are reached; a removed layer takes no turn and its successor
    // still does.
    template <typename Function>
    void forEachLayer(Function function);
    void setDebugFlag(int32_t flag, bool on) { m_debugFlags = on ? (m_debugFlags | flag) : (m_debugFlags & ~flag); }
    void renderDebug();
    void renderLayerDebug(zWorld2Layer& layer);

    std::vector<zWorld2Layer*> m_layers;
    // The next index of each running pass, innermost last.
    std::vector<size_t*> m_layerPasses;
    int32_t m_debugFlags = 0;
    std::vector<zWorld2Obj*> m_inputObjects;
    std::unique_ptr<zGfx2D> m_debugGfx;
    // Destroyed after the layers, taking the rows with it.
    zDbgHelper m_debugHelper;
};

// A component of the world itself, such as the game's flow controllers: it
// receives the world's update through the world's dispatcher.
class zWorld2Component : public zComponent {
    Z_DECLARE_CLASS(zWorld2Component)
public:
    zWorld2Component();
};
