#pragma once
// Buttons and toggle buttons: controls that show looks taken from the frames
// of a GLA state (the element's scene reference "Button"), are pressed by a
// touch that goes down inside them, and send their action when that touch is
// released inside the hit rectangle grown by the release margin. They click
// on press and release, draw an optional label, and take keyboard focus.

#include "core/math/zRGBA.h"
#include "gla/cGlaControllerGuiObject.h"

#include <memory>
#include <vector>

class cGlaControllerScene;
class cGlaSceneState;

// What buttons and toggle buttons share; not a class of its own in the
// registry (each kind has its record under the GUI object).
class cGlaControllerPressable : public cGlaControllerGuiObject {
public:
    // No record of its own: class tests (findElementAs) would otherwise take
    // the GUI object's record and accept sliders.
    static zClass* getStaticClass() = delete;
    // Buttons and toggle buttons (exact classes) as what they share; else none.
    static cGlaControllerPressable* fromController(cGlaController* controller);
    // Looks play their nested scenes at this speed.
    static constexpr float kLookSpeed = 0.5f;

    cGlaControllerPressable(cGlaController* parent, cGlaElementGameObj* element);
    ~cGlaControllerPressable() override;

    void init() override;
    void draw(const cGlaDrawContext& context) override;
    // Every look and the label take the alpha.
    void setAlpha(uint8_t alpha) override;
    // Plays the release click, then acts as a release inside.
    void activate() override;

    // Shows or hides the element "keyboard" in every look that has one.
    void setHighlight(bool highlight);

    const zString& getActionName() const { return m_actionName; }
    const zString& getLabel() const { return m_label; }
    void setLabel(const zString& label) { m_label = label; }
    const zRGBA& getLabelColour() const { return m_labelColour; }
    void setLabelColour(const zRGBA& colour) { m_labelColour = colour; }
    // The looks in frame order; none before init or without a state.
    const std::vector<std::unique_ptr<cGlaControllerScene>>& getLooks() const { return m_looks; }
    cGlaControllerScene* getDisabledLook() const { return m_disabledLook.get(); }

protected:
    // Frames shown by the looks, one look each, from frame 0.
    virtual int32_t getLookCount() const = 0;
    // Whether the state also gives a disabled look (at the frame after the looks).
    virtual bool hasDisabledLook(const cGlaSceneState& state) const = 0;
    // The look shown while enabled.
    virtual cGlaControllerScene* getShownLook() const = 0;
    // What a release inside does.
    virtual void onReleasedInside() = 0;
    virtual void drawDisabledLook(const cGlaDrawContext& context);

    // The capture, release and click rules of one input turn.
    void updatePress();
    void advanceLooks();

    cGlaControllerScene* getLook(size_t index) const { return index < m_looks.size() ? m_looks[index].get() : nullptr; }

    cGlaSoundList m_pressSounds;
    cGlaSoundList m_releaseSounds;
    int32_t m_pressChannel = 0;
    int32_t m_releaseChannel = 0;

private:
    void drawLabel(zGfx2D& gfx, bool enabled) const;

    std::vector<std::unique_ptr<cGlaControllerScene>> m_looks;
    std::unique_ptr<cGlaControllerScene> m_disabledLook;
    zString m_actionName;
    zString m_label;
    zRGBA m_labelColour;
};

// Looks: up (frame 0), down (frame 1), disabled (frame 2, when the state has
// more than 2 frames). Sends {action, name, the button, 0}.
class cGlaControllerButton : public cGlaControllerPressable {
    Z_DECLARE_CLASS(cGlaControllerButton)
public:
    cGlaControllerButton(cGlaController* parent, cGlaElementGameObj* element);

    void updateInput() override;
    void setSounds(const cGlaSoundList& pressSounds, const cGlaSoundList& releaseSounds, int32_t pressChannel,
                   int32_t releaseChannel);

protected:
    int32_t getLookCount() const override { return kLookCount; }
    bool hasDisabledLook(const cGlaSceneState& state) const override;
    cGlaControllerScene* getShownLook() const override;
    void onReleasedInside() override;

private:
    static constexpr int32_t kLookCount = 2;
};

// Looks: unchecked up, unchecked down, checked up, checked down (frames 0 to
// 3), disabled (frame 4, only when the state has exactly 5 frames). A release
// inside inverts the checked state and sends {action, name, the toggle, new
// state}. All its clicks play on one channel.
class cGlaControllerToggleButton : public cGlaControllerPressable {
    Z_DECLARE_CLASS(cGlaControllerToggleButton)
public:
    cGlaControllerToggleButton(cGlaController* parent, cGlaElementGameObj* element);

    void updateInput() override;
    // Frees the held touch on a change; sends nothing.
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void setSounds(const cGlaSoundList& pressSounds, const cGlaSoundList& releaseSounds, int32_t channel);

protected:
    int32_t getLookCount() const override { return kLookCount; }
    bool hasDisabledLook(const cGlaSceneState& state) const override;
    cGlaControllerScene* getShownLook() const override;
    void onReleasedInside() override;
    // With a context of its own: the looks set their blend modes.
    void drawDisabledLook(const cGlaDrawContext& context) override;

private:
    static constexpr int32_t kLookCount = 4;
    static constexpr int32_t kFramesWithDisabledLook = 5;

    bool m_checked = false;
};
