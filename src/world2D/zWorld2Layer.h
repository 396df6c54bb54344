#pragma once
// One plane of the world: every object in an all-objects list, the active
// ones in an active list, named objects in a name map, the cameras, and the
// per-layer services as layer components. Each update lets the components
// run, activates and deactivates objects by area, updates the active objects
// in priority order, and then runs the jobs queued during the pass.
// The layer owns the objects it holds and destroys them in its removal
// paths that say so (clear, the delete job, its own destruction).

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"
#include "core/zComponent.h"
#include "core/zComponentContainer.h"
#include "core/zJobQueue.h"
#include "core/zString.h"
#include "world2D/zAABBTree.h"
#include "world2D/zIntrusiveList.h"
#include "world2D/zSlotList.h"
#include "world2D/zUpdateCallCache.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>
#include <map>
#include <vector>

class zEvent;
class zGfx2D;
class zEventUpdate;
class zJob;
class zLayerRenderableManager;
class zPhysicsSystem2;
class zWorld2;
class zWorld2Camera;
class zWorld2CameraRenderer;
class zWorld2Obj;

class zWorld2Layer : public zComponentContainer {
    Z_DECLARE_CLASS(zWorld2Layer)
public:
    static constexpr float kDefaultDebugGridSize = 64.0f;
    // The side of the render target renderToImage draws its tiles into.
    static constexpr int32_t kImageTileSize = 1024;
    // How far (world units) the enlarged boxes of the activation tree reach
    // beyond the objects' boxes: an object walking a few hundredths of a unit
    // a step moves its leaf once in tens of steps.
    static constexpr float kActivationTreeMargin = 2.0f;

    zWorld2Layer();
    ~zWorld2Layer() override;

    // Adds the object, its descendants and owned objects; queued while the
    // layer iterates. An object already in a layer is not added again.
    void addObject(zWorld2Obj* object);
    // Takes one object out at once (not its children), without destroying
    // it; does nothing for an object of another layer.
    void removeObject(zWorld2Obj* object);
    void queueDeleteObject(zWorld2Obj* object);
    void queueJob(zJob* job);
    void clear();
    void initialise();
    void update(zEventUpdate* event);

    zWorld2Obj* getObjectByName(const zString& name) const;
    // False when the map already holds the name (the object's own included).
    bool renameObject(zWorld2Obj* object, const zString& name);
    void getObjectsOfClass(const zClass* record, std::vector<zWorld2Obj*>& out);
    zWorld2Obj* getFirstObjectOfClass(const zClass* record);
    void sendEventToObjects(zEvent* event);
    void sendEventToObjectsOfClass(const zClass* record, zEvent* event);
    void sendEventToObjectByName(const zString& name, zEvent* event);

    // A physics system becomes the layer's physics shortcut, else a
    // renderable manager its renderable manager, else a sound manager its
    // sound manager.
    void addLayerComponent(zComponent* component);
    // None: the layer has no physics and its bodies stay unbuilt.
    zPhysicsSystem2* getPhysics() const { return m_physics; }
    // None: the cameras draw every object of the layer.
    zLayerRenderableManager* getRenderableManager() const { return m_renderableManager; }

    // Area activation.
    zAABB2f& getActivationRect() { return m_activationRect; }
    zAABB2f& getDeactivationRect() { return m_deactivationRect; }
    void activateObject(zWorld2Obj* object);
    void deactivateObject(zWorld2Obj* object);
    // Puts the active list in update order; sorts only what joined or
    // changed priority since the last time, and when nothing did, turns the
    // runs of equal priority round without reading the objects.
    void sortActiveObjects();
    // How many times sortActiveObjects found the list out of priority order.
    int32_t getSortCount() const { return m_sortCount; }
    const zAABBTree& getTree() const { return m_tree; }
    const zUpdateCallCache& getUpdateCallCache() const { return m_updateCalls; }

    // The active objects, in update order.
    template <typename Function>
    void forEachActiveObject(Function function) { m_activeObjects.forEach(function); }
    // Every object, oldest first.
    template <typename Function>
    void forEachObject(Function function) { m_allObjects.forEach(function); }
    int32_t getObjectCount() const { return m_objectCount; }
    int32_t getActiveCount() const { return m_activeObjects.getCount(); }

    // Cameras: the objects of the camera class, in add order.
    const std::vector<zWorld2Camera*>& getCameras() const { return m_cameras; }
    zWorld2Camera* getCamera() const { return m_cameras.empty() ? nullptr : m_cameras.front(); }
    // When visible, each camera in list order renders the layer.
    void render();

    // Draws the layer's bounds rectangle as tiles of a kImageTileSize render
    // target of the world host's renderer into one RGB image saved at the
    // path, through a camera of its own with the camera renderer, anchor
    // (0, 0) and the zoom (pixels per world unit). False when nothing could
    // be saved.
    bool renderToImage(const zString& path, int32_t width, int32_t height, zWorld2CameraRenderer* cameraRenderer,
                       float zoom);

    zWorld2* getWorld() const { return m_world; }
    void setWorld(zWorld2* world) { m_world = world; }
    bool isInitialised() const { return m_initialised; }
    // Components' onAddedToWorld, zEventWorldInitialise, and, when asked, the
    // catch-up update; then the same for each child. Done for objects added
    // to an initialised layer; whether or not the layer is initialised.
    void initialiseObject(zWorld2Obj* object, bool withCatchUpUpdate);
    bool isIterating() const { return m_iterating; }
    bool isUpdateEnabled() const { return m_updateEnabled; }
    // A change pauses (off) or resumes (on) the layer's sound manager.
    void setUpdateEnabled(bool enabled);
    zComponent* getSoundManager() const { return m_soundManager.get(); }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    const zAABB2f& getBoundsRect() const { return m_boundsRect; }
    void setBoundsRect(const zAABB2f& rect) { m_boundsRect = rect; }
    float getDebugGridSize() const { return m_debugGridSize; }
    void setDebugGridSize(float size) { m_debugGridSize = size; }
    bool isDebugGridEnabled() const { return m_debugGridEnabled; }
    // The grid over the camera's view with the values of its crossings, when
    // the grid is on.
    void drawDebug(zGfx2D& gfx, const zWorld2Camera& camera);
    // Every active object's activation box in the current colour, then the
    // activation rectangle in green and the deactivation rectangle in red.
    void drawActivationDebug(zGfx2D& gfx);
    void setDebugGridEnabled(bool enabled) { m_debugGridEnabled = enabled; }
    int32_t getUpdateCount() const { return m_updateCount; }
    float getLastTimeStep() const { return m_lastTimeStep; }
    float getLastStepsPerSecond() const { return m_lastStepsPerSecond; }
    float getLastTimeScale() const { return m_lastTimeScale; }

private:
    friend class zWorld2Obj;

    // One object: draw order, lists, name, camera, events, owned object, first activity.
    void addOne(zWorld2Obj* object);
    void addWithDescendants(zWorld2Obj* object);
    void decideFirstActivity(zWorld2Obj* object);
    // The layer's tree holds the activation boxes of asleep area-activated
    // objects; a leaf's exact box is brought up to date only when the
    // object's box leaves the leaf's enlarged box (the object keeps both).
    void enterTree(zWorld2Obj* object);
    void leaveTree(zWorld2Obj* object);
    void moveInTree(zWorld2Obj* object, const zAABB2f& previousBox);
    void linkActive(zWorld2Obj* object);
    void unlinkActive(zWorld2Obj* object);
    // The active object is checked for deactivation at the next pass.
    void recheckActivation(zWorld2Obj* object);
    void runActivationPass();
    // The active objects the pass deactivates, in update order: of all of
    // them when the deactivation rectangle changed, else of those whose
    // flags, mode, box or parent changed (or that joined) since the last pass.
    void collectDeactivationCandidates();
    // The active object's priority changed.
    void noteActiveOrderChanged(zWorld2Obj* object);
    // Destroys an object already taken out of the layer; while the layer
    // iterates, or a handler of the object runs, the destruction waits for
    // the jobs.
    void destroyRemovedObject(zWorld2Obj* object);
    // Clears the iterating flag and forgets which objects left during the pass.
    void endIteration();
    zEventUpdate makeLastUpdateEvent() const;
    // Sends the update to every active object in update order.
    void updateActiveObjects(zEvent* event);

    std::vector<int32_t> m_activationCandidates;
    std::vector<zWorld2Obj*> m_deactivationCandidates;
    zSlotList<zWorld2Obj, &zWorld2Obj::m_recheckSlot> m_recheck;
    // The deactivation rectangle as the last pass checked every active object by it.
    zAABB2f m_checkedDeactivationRect{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_checkAllActive = true;
    zAABBTree m_tree{kActivationTreeMargin};
    zAABB2f m_activationRect{0.0f, 0.0f, 0.0f, 0.0f};
    zAABB2f m_deactivationRect{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t m_updateCount = 0;
    bool m_initialised = false;
    zWorld2* m_world = nullptr;
    zPhysicsSystem2* m_physics = nullptr;
    zLayerRenderableManager* m_renderableManager = nullptr;
    float m_debugGridSize = kDefaultDebugGridSize;
    bool m_debugGridEnabled = false;
    std::map<zString, zWorld2Obj*> m_nameMap;
    zIntrusiveList<zWorld2Obj> m_allObjects;
    zSlotList<zWorld2Obj, &zWorld2Obj::m_activeSlot> m_activeObjects;
    // The active objects' update calls, by their handles in the active list.
    zUpdateCallCache m_updateCalls{this};
    std::vector<zWorld2Camera*> m_cameras;
    zJobQueue m_jobs;
    float m_lastTimeStep = 0.0f;
    float m_lastStepsPerSecond = 0.0f;
    float m_lastTimeScale = 0.0f;
    int32_t m_drawOrderCounter = 0;
    int32_t m_objectCount = 0;
    bool m_iterating = false;
    bool m_updateEnabled = true;
    zWeakRefT<zComponent> m_soundManager;
    bool m_visible = true;
    zAABB2f m_boundsRect{0.0f, 0.0f, 0.0f, 0.0f};
    // Objects removed while the layer iterated: until the pass ends, their
    // destruction is queued as a job instead of happening at once.
    std::vector<zWeakRefT<zWorld2Obj>> m_removedDuringPass;
    // Scratch of the priority sort, which reads the priorities the list
    // keeps beside the objects, not the objects.
    using ActiveEntry = zSlotList<zWorld2Obj, &zWorld2Obj::m_activeSlot>::Entry;
    std::vector<ActiveEntry> m_sortItems;
    std::vector<ActiveEntry> m_sortRest;
    std::vector<ActiveEntry> m_sortMerged;
    std::vector<int32_t> m_sortRunEnds;
    int32_t m_sortCount = 0;
    // An object joined the active list or an active one changed priority
    // since the last sort.
    bool m_activeOrderChanged = false;
};

// A per-layer service: works through the handlers it registers with its
// layer's dispatcher (the layer's update first of all, object additions and
// removals, and the events objects send to their layer).
class zWorld2LayerComponent : public zComponent {
    Z_DECLARE_CLASS(zWorld2LayerComponent)
public:
    zWorld2LayerComponent();
};
