#pragma once
// The base of the touch controls (buttons, toggle buttons, sliders) that a
// scene makes for game-object elements placed with the templates "Button",
// "Toggle Button" and "Slider". A control captures a touch that goes down
// inside its hit rectangle and reports what the user did as action messages
// sent to the root of its controller tree. Which control holds which touch
// is kept in one map for the whole program, shared by all scenes.

#include "core/math/zVec2f.h"
#include "gla/cGlaControllerElement.h"

#include <cstdint>
#include <vector>

class cGlaElementGameObj;
class zSound;

using cGlaSoundList = std::vector<zSound*>;

class cGlaControllerGuiObject : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerGuiObject)
public:
    // Touches are grabbed inside the hit rectangle and still count as inside
    // when this much outside it.
    static constexpr float kReleaseMargin = 16.0f;

    cGlaControllerGuiObject(cGlaController* parent, cGlaElementGameObj* element);
    ~cGlaControllerGuiObject() override;

    // Controls sample their element once, at init; frames change nothing.
    void applyFrame(const cGlaFrameTime& time) override { (void)time; }
    // A cancel-touch drops the held touch; other messages are ignored.
    void handleMessage(const cGlaMessage& message) override;

    // The element controller's visible flag serves as the enabled flag.
    // Disabling or hiding frees the touch the control holds.
    void setEnabled(bool enabled);
    bool isEnabled() const { return visible; }
    void setVisible(bool shown);
    bool isVisible() const { return m_shown; }
    // Keyboard activation; nothing unless enabled and visible.
    virtual void activate() {}

    // Touch n in the control's local space.
    zVec2f touchPosition(int32_t touch) const;
    bool hitTest(const zVec2f& point) const;
    // The hit rectangle grown by the release margin on every side.
    bool hitTestGrown(const zVec2f& point) const;

    int32_t getTouchIndex() const { return m_touchIndex; }
    bool isPressed() const { return m_pressed; }

    // Hit rectangle in local space; empty (min above max) until init sets it.
    float hitMinX = 3.4028235e38f;
    float hitMinY = 3.4028235e38f;
    float hitMaxX = -3.4028235e38f;
    float hitMaxY = -3.4028235e38f;

protected:
    bool isUsable() const { return isEnabled() && isVisible(); }
    // Enabled flag, position, rotation, layer offset and scale at frame 0.
    void sampleElement();
    // Frees the map entry of the touch the control holds.
    void releaseCapture();
    static bool hasCapture(int32_t touch);
    static cGlaControllerGuiObject* getCapture(int32_t touch);
    void capture(int32_t touch);
    static void playRandomSound(const cGlaSoundList& sounds, int32_t channel);
    // Sends {action, name, source, value} to the root of the tree.
    void sendAction(const zString& name, cGlaControllerGuiObject* source, uint32_t value);

    int32_t m_touchIndex = -1;
    bool m_pressed = false;

private:
    bool m_shown = true;
};

// Click sounds that buttons and toggle buttons copy when they are made, and
// the channel sliders play on. The application sets them with its common
// resources.
void setGuiDefaultSounds(const cGlaSoundList& pressSounds, const cGlaSoundList& releaseSounds, int32_t pressChannel,
                         int32_t releaseChannel);
const cGlaSoundList& getGuiDefaultPressSounds();
const cGlaSoundList& getGuiDefaultReleaseSounds();
int32_t getGuiDefaultPressChannel();
int32_t getGuiDefaultReleaseChannel();
