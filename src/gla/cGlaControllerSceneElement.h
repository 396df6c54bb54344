#pragma once
// The player of a scene element: it owns a scene controller for the nested
// scene its track shows and drives it against the outer clock. The nested
// scene starts from its first frame each time the element switches to it or
// reappears, runs at its own frame rate against the outer 30-frame time
// base, and loops.

#include "core/math/zRGBA.h"
#include "gla/cGlaControllerElement.h"

#include <memory>

class cGlaControllerScene;
class cGlaElementScene;

class cGlaControllerSceneElement : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerSceneElement)
public:
    cGlaControllerSceneElement(cGlaController* parent, cGlaElementScene* element);
    ~cGlaControllerSceneElement() override;

    void applyFrame(const cGlaFrameTime& time) override;
    void updateInput() override;
    void draw(const cGlaDrawContext& context) override;
    void handleMessage(const cGlaMessage& message) override;
    void setAlpha(uint8_t alpha) override { colour.a = alpha; }

    cGlaControllerScene* getSceneController() const { return m_scene.get(); }

    zRGBA colour;
    // Frames added to the nested time (the element's scene word).
    int32_t startOffset = 0;
    float pivotX = 0.0f;
    float pivotY = 0.0f;

private:
    // The latest frame up to the given one at which the track switches scene
    // or the element turns visible; -1 when none.
    int32_t findStartFrame(int32_t frame) const;

    std::unique_ptr<cGlaControllerScene> m_scene;
};
