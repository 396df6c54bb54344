#pragma once
// Scenes for the player tests, built in memory element by element: a set
// that owns them, states of a frame count and rate, and elements whose
// tracks show the frame they were sampled at.

#include "gla/cGlaSet.h"

#include <memory>

namespace glatest {

class SceneBuilder {
public:
    cGlaScene* addScene(const zString& name) {
        cGlaScene* scene = set.addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
        scene->setName(name);
        return scene;
    }
    // A scene of one state.
    cGlaSceneState* addSceneState(const zString& name, int32_t frames, float rate = 30.0f) {
        return addState(*addScene(name), u"State", frames, rate);
    }
    static cGlaSceneState* addState(cGlaScene& scene, const zString& name, int32_t frames, float rate = 30.0f) {
        cGlaSceneState* state = scene.addState(std::unique_ptr<cGlaSceneState>(new cGlaSceneState()));
        state->setName(name);
        state->frameCount = frames;
        state->frameRate = rate;
        return state;
    }
    template <typename T>
    static T* add(cGlaSceneState& state, const zString& name) {
        std::unique_ptr<T> element(new T());
        element->setName(name);
        return static_cast<T*>(state.addDrawable(std::move(element)));
    }
    // Rectangles such as hit boxes are found among the state's other elements.
    static cGlaElementRectangle* addOtherRectangle(cGlaSceneState& state, const zString& name) {
        std::unique_ptr<cGlaElementRectangle> element(new cGlaElementRectangle());
        element->setName(name);
        return static_cast<cGlaElementRectangle*>(state.addOther(std::move(element)));
    }
    // A visible rectangle whose x is the frame it shows, over frames 0 to last.
    static cGlaElementRectangle* addFrameMark(cGlaSceneState& state, const zString& name, int32_t last) {
        cGlaElementRectangle* mark = add<cGlaElementRectangle>(state, name);
        mark->visibility.addKey(0, true);
        mark->position.addKey(0, zVec2f(0, 0));
        mark->position.addKey(last, zVec2f((float)last, 0));
        return mark;
    }

    cGlaSet set;
};

} // namespace glatest
