#pragma once
// Touch controls for the GLA tests: a touch input the tests move by hand,
// and game-object elements placed with the control templates.

#include "gla/cGlaTouchInput.h"
#include "gla/support/GlaSceneBuilder.h"

#include <memory>

namespace glatest {

// Eight touches whose state the test sets; nextUpdate starts a new update.
class HandTouches : public cGlaTouchInput {
public:
    HandTouches() { install(this); }

    bool isMouseButtonDown(int32_t touch) const override { return valid(touch) && m_down[touch]; }
    bool isMouseButtonPressed(int32_t touch) const override {
        return valid(touch) && m_down[touch] && !m_wasDown[touch];
    }
    zVec2i getTouchPosition(int32_t touch) const override { return valid(touch) ? m_at[touch] : zVec2i(); }

    void nextUpdate() {
        for (int32_t touch = 0; touch < kTouchCount; ++touch)
            m_wasDown[touch] = m_down[touch];
    }
    void press(int32_t touch, int32_t x, int32_t y) {
        m_down[touch] = true;
        moveTo(touch, x, y);
    }
    void moveTo(int32_t touch, int32_t x, int32_t y) { m_at[touch] = zVec2i(x, y); }
    void release(int32_t touch) { m_down[touch] = false; }

private:
    static bool valid(int32_t touch) { return touch >= 0 && touch < kTouchCount; }

    bool m_down[kTouchCount] = {};
    bool m_wasDown[kTouchCount] = {};
    zVec2i m_at[kTouchCount];
};

// Game-object elements that the scene controller plays as controls.
class ControlBuilder {
public:
    explicit ControlBuilder(SceneBuilder& scenes) : m_scenes(scenes) {}

    // A visible control at (x, y) whose look (or slider) scene is lookScene.
    cGlaElementGameObj* addControl(cGlaSceneState& state, const zString& name, const zString& templateName,
                                   const zString& lookProp, const zString& lookScene, const zString& action,
                                   float x, float y) {
        cGlaElementGameObj* control = SceneBuilder::add<cGlaElementGameObj>(state, name);
        control->glaTemplate = findOrAddTemplate(templateName);
        control->visibility.addKey(0, true);
        control->position.addKey(0, zVec2f(x, y));
        control->scaleTrack.addKey(0, zVec2f(1, 1));
        std::unique_ptr<cGlaPropString> actionProp(new cGlaPropString());
        actionProp->setName(u"Action");
        actionProp->value = action;
        control->addProp(std::move(actionProp));
        std::unique_ptr<cGlaPropRefScene> look(new cGlaPropRefScene());
        look->setName(lookProp);
        look->target = lookScene;
        look->context = &state;
        control->addProp(std::move(look));
        return control;
    }

private:
    cGlaTemplate* findOrAddTemplate(const zString& name) {
        if (cGlaTemplate* found = m_scenes.set.findTemplate(name))
            if (found->name == name)
                return found;
        std::unique_ptr<cGlaTemplate> made(new cGlaTemplate());
        made->name = name;
        return m_scenes.set.addTemplate(std::move(made));
    }

    SceneBuilder& m_scenes;
};

} // namespace glatest
