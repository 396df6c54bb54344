#pragma once
// The drawers of one layer through one camera. A renderer is shared by
// reference count: each camera that uses it holds one reference.
// The default renderer clears when the camera asks, sets the scene light and
// the camera's projection, applies the camera's view transform, gathers the
// objects (culled and sorted by draw order through the layer's renderable
// manager, else every object in list order) and records their visible
// renderables into its own deferred 2D list, replayed at the end.

#include "core/zObject.h"
#include "gfx2d/debug/zDbgHelper.h"
#include "render/zLight.h"

#include <memory>
#include <vector>

class zGfx2Dx;
struct zDbgVarSliderValue;
class zRenderable2;
class zWorld2Camera;
class zWorld2Layer;
class zWorld2Obj;

class zWorld2CameraRenderer : public zObject {
    Z_DECLARE_CLASS(zWorld2CameraRenderer)
public:
    virtual void render(zWorld2Layer* layer, zWorld2Camera* camera) = 0;
};

class zWorld2CameraRendererDefault : public zWorld2CameraRenderer {
    Z_DECLARE_CLASS(zWorld2CameraRendererDefault)
public:
    static constexpr float kDefaultLightDirection = 135.0f; // degrees
    static constexpr float kDefaultLightElevation = 45.0f;  // degrees
    static constexpr float kDefaultShininess = 11.5f;
    static constexpr uint8_t kDefaultSpecularLevel = 78;

    // With debug rows the debug tools give this renderer its "Lighting" page
    // over the values below; the level camera's renderer asks for them.
    explicit zWorld2CameraRendererDefault(bool withDebugRows = false);
    ~zWorld2CameraRendererDefault() override;

    // A layer of none draws nothing. Without a renderer from the world host
    // there is no list and nothing is drawn.
    void render(zWorld2Layer* layer, zWorld2Camera* camera) override;

    bool hasDebugRows() const { return m_withDebugRows; }
    // The light's turn about the screen normal and its tilt, in degrees.
    float getLightDirection() const { return m_lightDirection; }
    void setLightDirection(float degrees) { m_lightDirection = degrees; }
    float getLightElevation() const { return m_lightElevation; }
    void setLightElevation(float degrees) { m_lightElevation = degrees; }
    // The list material's shininess, and its specular colour as one grey level:
    // setting takes the value truncated, modulo 256.
    float getShininess() const;
    void setShininess(float shininess);
    float getSpecularLevel() const;
    void setSpecularLevel(float level);
    // Light 0 as render sets it.
    zLight makeLight() const;

    // The deferred list all drawing goes through; none without a renderer.
    zGfx2Dx* getGfx() const { return m_gfx.get(); }
    zDbgHelper& getDebugHelper() { return m_debugHelper; }

    // The "Lighting" sliders.
    void shinySlider(zDbgVarSliderValue* record);
    void specularSlider(zDbgVarSliderValue* record);
    void lightAngleSlider(zDbgVarSliderValue* record);
    void lightDirSlider(zDbgVarSliderValue* record);

protected:
    // Draws through the given list (none: draws nothing).
    zWorld2CameraRendererDefault(std::unique_ptr<zGfx2Dx> gfx, bool withDebugRows);
    // One visible renderable the filters let through, in the object's place.
    virtual void drawRenderable(zRenderable2& renderable);
    // Filters of the picky renderer; the default accepts everything.
    virtual bool filterObject(zWorld2Obj*) { return true; }
    virtual bool filterRenderable(zRenderable2*) { return true; }

private:
    void gatherObjects(zWorld2Layer& layer, const zWorld2Camera& camera);
    void drawObject(zWorld2Obj& object);

    std::unique_ptr<zGfx2Dx> m_gfx;
    std::vector<zWorld2Obj*> m_drawList;
    bool m_withDebugRows = false;
    float m_lightDirection = kDefaultLightDirection;
    float m_lightElevation = kDefaultLightElevation;
    zDbgHelper m_debugHelper;
};

// Draws only the objects and renderables its subclass accepts.
class zWorld2CameraRendererPicky : public zWorld2CameraRendererDefault {
    Z_DECLARE_CLASS(zWorld2CameraRendererPicky)
public:
    using zWorld2CameraRendererDefault::zWorld2CameraRendererDefault;

    virtual bool acceptObject(zWorld2Obj* object) = 0;
    virtual bool acceptRenderable(zRenderable2* renderable) = 0;

protected:
    bool filterObject(zWorld2Obj* object) override { return acceptObject(object); }
    bool filterRenderable(zRenderable2* renderable) override { return acceptRenderable(renderable); }
};
