#pragma once
// The player of one state of a GLA scene: it turns the state's elements into
// element controllers (owned, in file order), runs the state's frame clock,
// applies the current frame to the controllers, hands them input, queues the
// actions the controls send, finds controllers by element name and draws the
// tree through the 2D renderer it is given. Menus and the HUD hold one per
// scene, the animated renderable one per state, a scene element one for its
// nested scene. Its clock advances by a fixed step per call of advance:
// speed x state frame rate / 30.

#include "gla/cGlaController.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class cGlaControllerButton;
class cGlaControllerElement;
class cGlaControllerPressable;
class cGlaControllerRectangle;
class cGlaControllerSceneElement;
class cGlaControllerSprite;
class cGlaElement;
class cGlaScene;
class cGlaSceneState;
class zParticleSystem;

class cGlaControllerScene : public cGlaController {
    Z_DECLARE_CLASS(cGlaControllerScene)
public:
    // Room in the pool that the first particle emitter of a tree makes.
    static constexpr int32_t kParticlePoolCapacity = 1024;
    // The pool's particles age by one update at 60 updates per second each
    // time the root's input turn comes.
    static constexpr float kParticleStepSeconds = 1.0f / 60.0f;
    // Scenes nested deeper than this below the root are not played there
    // (logged): the tree, built and walked level by level, stays bounded.
    static constexpr int32_t kMaxNesting = 64;

    // No state: a scene element sets one later.
    explicit cGlaControllerScene(cGlaController* parent);
    // The scene's first state; nothing for no scene.
    cGlaControllerScene(cGlaController* parent, cGlaScene* scene);
    cGlaControllerScene(cGlaController* parent, cGlaSceneState* state);
    ~cGlaControllerScene() override;

    // Playback. start plays an animated state from where its clock stands
    // (a state of one frame never plays); play starts the nested scenes.
    void start(bool loop, float speed);
    void setSpeed(float speed);
    void play(bool loop, float speed);
    void advance();
    void advanceSubScenes();
    // Clamped into the state; stops the clock and applies the frame.
    void setFrame(int32_t frame, float fraction = 0.0f);
    // Clock fields and flags cleared; nothing applied.
    void rewind();
    // applyFrame on every controller at the clock's position.
    void notifyListeners();

    int32_t getFrame() const { return m_frame; }
    int32_t getAbsoluteFrame() const { return m_absoluteFrame; }
    float getFraction() const { return m_fraction; }
    int32_t getLoopCount() const { return m_loopCount; }
    float getStep() const { return m_step; }
    float getSpeed() const { return m_speed; }
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_loop; }

    // State and controllers. setState with the current state does nothing;
    // with none it empties the player; the clock stays where it stands.
    void setState(cGlaSceneState* state);
    cGlaSceneState* getState() const { return m_state; }
    void buildControllers(const std::vector<cGlaElement*>& elements);
    // The controller for the element's exact class; none for kinds not played.
    cGlaControllerElement* createController(cGlaElement* element);
    // Destroys the controllers and the particle pool; the custom renderer stays.
    void clear();
    void setCustomRenderer(cGlaCustomRenderer* renderer);
    cGlaCustomRenderer* getCustomRenderer() const { return m_customRenderer.get(); }
    const std::vector<std::unique_ptr<cGlaControllerElement>>& getControllers() const { return m_controllers; }
    const std::vector<cGlaControllerSceneElement*>& getSubScenes() const { return m_subScenes; }

    // First controller whose element has exactly that name, then depth first
    // through the nested scenes.
    cGlaController* findController(const zString& name) const;
    // The found controller only when it is (or derives from) T.
    template <typename T>
    T* findElementAs(const zString& name) const {
        cGlaController* found = findController(name);
        return found && found->isKindOf(T::getStaticClass()) ? static_cast<T*>(found) : nullptr;
    }
    cGlaControllerSprite* findSpriteController(const zString& name) const;
    cGlaControllerRectangle* findRectangle(const zString& name) const;
    cGlaControllerSceneElement* findSceneElement(const zString& name) const;
    cGlaControllerButton* findButton(const zString& name) const;

    void setAlphaAll(uint8_t alpha);

    // Input and messages. Actions are queued; any other message goes to every
    // controller. The queue is emptied at each updateInput and read newest first.
    void updateInput();
    void handleMessage(const cGlaMessage& message) override;
    bool hasMessages() const { return !m_messages.empty(); }
    // An empty message on an empty queue.
    cGlaMessage popMessage();

    // Draws the tree (the controllers set their blend modes, normal maps on),
    // then the particle pool when this controller has one. No transform of its own: the caller
    // places the scene.
    void notifyChildControllersWithValue(zGfx2D* renderer);
    // The same, each controller drawn by the given function in its stead.
    using DrawController = std::function<void(cGlaControllerElement& controller, const cGlaDrawContext& context)>;
    void notifyChildControllersWithValue(zGfx2D* renderer, const DrawController& drawController);
    // Draws every controller with the context.
    void notifyChildControllers(const cGlaDrawContext& context);

    // Keyboard focus over the buttons and toggle buttons of this tree, in
    // controller order. setFocus counts them; moveFocus steps within that
    // count, wrapping or stopping at the ends, and leaves the shown flag.
    void setFocus(int32_t index);
    void hideFocus();
    void showFocus();
    void moveFocus(int32_t step, bool wrap);
    // Activates the focused control as the keyboard does; nothing without one.
    void activateFocus();
    // The focused control's position; (0, 0) without one.
    zVec2f getFocusPosition() const;
    bool isFocusShown() const { return m_focusShown; }
    int32_t getFocusIndex() const { return m_focusIndex; }
    int32_t getFocusableCount() const { return m_focusableCount; }

    // The pool of this tree's emitters, made on the first call with make set.
    zParticleSystem* getParticlePool(bool make = false);

private:
    // Whether a scene controller above this one plays the state (a scene
    // that shows itself, directly or through others).
    bool isPlayedAbove(const cGlaSceneState* state) const;
    // The scene controllers above this one.
    int32_t getNestingDepth() const;
    // The buttons and toggle buttons among the controllers (exact classes), in order.
    std::vector<cGlaControllerPressable*> getFocusables() const;
    // Highlights the focusable at the focus index only.
    void refreshHighlights();

    std::list<cGlaMessage> m_messages;
    cGlaSceneState* m_state = nullptr; // not owned
    std::vector<std::unique_ptr<cGlaControllerElement>> m_controllers;
    std::vector<cGlaControllerSceneElement*> m_subScenes; // among the controllers
    int32_t m_frame = 0;
    int32_t m_absoluteFrame = 0;
    float m_fraction = 0.0f;
    float m_step = 0.0f;
    float m_speed = 0.0f;
    int32_t m_loopCount = 0;
    bool m_loop = false;
    bool m_playing = false;
    std::unique_ptr<zParticleSystem> m_particlePool;
    std::unique_ptr<cGlaCustomRenderer> m_customRenderer;
    bool m_focusShown = false;
    int32_t m_focusIndex = 0;
    int32_t m_focusableCount = 0;
};
