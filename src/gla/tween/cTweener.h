#pragma once
// Owns and steps a set of tweens once per update: tweens added during a step
// play from the next one, completed tweens go back to the pool one step
// after they completed, and the tweener's own listeners hear of every step
// and of the moment all its tweens have completed. Main thread only.

#include "gla/tween/cTween.h"

#include <vector>

namespace tween {

class cTweener : public ITweenListener {
public:
    cTweener();
    virtual ~cTweener();
    cTweener(const cTweener&) = delete;
    cTweener& operator=(const cTweener&) = delete;

    void onStart(void* source) override;
    void onStep(void* source) override;
    // A tween of this tweener completed: it is released on the next step.
    void onComplete(void* source) override;

    // Takes the tween over; it plays from the next step.
    void add(cTween* tween);
    // Registered once, in order.
    void addListener(ITweenListener* listener);
    void removeListener(ITweenListener* listener);
    void step(float seconds);
    // Returns the pending and active tweens to the pool.
    void clearActive();
    // clearActive, and forgets the completed tweens and the listeners.
    void clear();
    // Steps by 0 seconds, then the longest delay plus duration of the
    // active tweens.
    void computeDuration();

    int getActiveCount() const { return m_activeCount; }
    const std::vector<cTween*>& getActiveTweens() const { return m_activeTweens; }
    const std::vector<cTween*>& getPendingTweens() const { return m_pendingTweens; }
    bool isAllFinished() const { return m_allFinished; }
    float getElapsedTime() const { return m_elapsedTime; }
    float getTotalDuration() const { return m_totalDuration; }

private:
    void notify(int event);
    // Tweens cleared during a step are returned once the step is over, as the
    // tween being updated may be among them.
    void release(cTween* tween);
    void releaseDeferred();

    std::vector<cTween*> m_pendingTweens;
    std::vector<cTween*> m_completedTweens;
    std::vector<cTween*> m_activeTweens;
    std::vector<ITweenListener*> m_listeners;
    int m_activeCount = 0;
    bool m_allFinished = false;
    float m_elapsedTime = 0.0f;
    float m_totalDuration = 0.0f;
    bool m_stepping = false;
    std::vector<cTween*> m_deferredRelease;
};

} // namespace tween
