#pragma once
// Run-time players of GLA scenes: the records they exchange, the base of every
// controller, and the renderers that scenes may name instead of elements.
// Controllers form a tree: a scene controller owns its element controllers, a
// scene element owns the scene controller of its nested scene.

#include "core/math/zVec2f.h"
#include "core/zObject.h"
#include "core/zString.h"

#include <cstdint>
#include <cstring>

class cGlaControllerGuiObject;
class zGfx2D;

// Message types.
enum cGlaMessageType : int32_t {
    GLA_MESSAGE_ACTION = 0x20000001,       // the only type a scene controller queues
    GLA_MESSAGE_FLAG = 0x20000002,         // value 0 or 1
    GLA_MESSAGE_CANCEL_TOUCH = 0x20000004,
};

// An action or notice passed through the controller tree, copied by value.
struct cGlaMessage {
    int32_t type = 0;
    zString action;
    cGlaControllerGuiObject* source = nullptr;
    // 32 bits: an int for buttons and toggles, a float for sliders.
    uint32_t value = 0;

    int32_t getInt() const { return (int32_t)value; }
    float getFloat() const {
        float f;
        std::memcpy(&f, &value, sizeof(f));
        return f;
    }
    void setFloat(float f) { value = floatBits(f); }
    static uint32_t floatBits(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof(bits));
        return bits;
    }
};

// The time handed to applyFrame.
struct cGlaFrameTime {
    int32_t absoluteFrame = 0;
    int32_t frame = 0;
    float fraction = 0.0f;
};

// What draw is handed.
struct cGlaDrawContext {
    zGfx2D* renderer = nullptr;
    // Element controllers leave the renderer's blend mode alone.
    bool keepBlendMode = false;
    // Sprites with a normal-map sprite draw with it.
    bool useNormalMaps = true;
};

class cGlaController : public zObject {
    Z_DECLARE_CLASS(cGlaController)
public:
    explicit cGlaController(cGlaController* parent = nullptr) : m_parent(parent) {}

    virtual void handleMessage(const cGlaMessage& message) { (void)message; }

    // Sends {GLA_MESSAGE_CANCEL_TOUCH} to this controller's handleMessage.
    void cancelTouches();
    // Sends {GLA_MESSAGE_FLAG, value flag} the same way.
    void sendFlagMessage(int32_t flag);
    // The topmost controller over the parent links.
    cGlaController* findRoot();
    // A point of the root's space in this controller's space: from the root
    // down, each controller takes off its position, rotation and scale. A
    // zero scale gives a point that nothing contains.
    zVec2f toLocal(const zVec2f& point) const;

    cGlaController* getParent() const { return m_parent; }
    void setParent(cGlaController* parent) { m_parent = parent; }

    // In pixels of the parent's space.
    float positionX = 0.0f;
    float positionY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Radians.
    float rotation = 0.0f;
    // Added to the renderer's sort layer while the controller draws.
    int32_t layerOffset = 0;

private:
    cGlaController* m_parent; // not owned
};

// A scene drawn by code: a scene that names a renderer class is played by
// an object of that class instead of element controllers. Application code
// derives and registers it.
class cGlaCustomRenderer : public zObject {
    Z_DECLARE_CLASS(cGlaCustomRenderer)
public:
    virtual void draw(zGfx2D* renderer) = 0;

    // An object of the named class when the registry knows it as a renderer
    // class with a factory; else none (logged unless the name is empty), and
    // nothing is created.
    static cGlaCustomRenderer* createByName(const zString& className);
};
