/*
 * Moves tweens through pending, active, completed and deferred-release lists. add puts a tween in
 * pending and subscribes the tweener to it. step releases the tweens queued as completed in the
 * previous step, updates each active tween, then promotes the pending ones. A tween's COMPLETE
 * reaches onComplete, which marks the tween released and queues it. While a step runs, releases
 * are deferred until the outermost step ends, as listeners may clear the tweener or step it again
 * from inside.
 */
#include "gla/tween/cTweener.h"

#include <algorithm>
#include <cstdio>

namespace tween {

namespace {

// Capacities are reserved up front so the first pushes do not reallocate.
constexpr size_t kPendingReserve = 16;
constexpr size_t kCompletedReserve = 16;
constexpr size_t kActiveReserve = 32;
constexpr size_t kListenerReserve = 16;
// What the elapsed time reads once every tween has completed.
constexpr float kElapsedWhenAllFinished = 1.0f;

// Removes only the first match; a missing item leaves the list unchanged.
template <typename T>
void eraseFirst(std::vector<T*>& list, T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

} // namespace

cTweener::cTweener() {
    m_pendingTweens.reserve(kPendingReserve);
    m_completedTweens.reserve(kCompletedReserve);
    m_activeTweens.reserve(kActiveReserve);
    m_listeners.reserve(kListenerReserve);
}

cTweener::~cTweener() { clear(); }

void cTweener::onStart(void*) {}

void cTweener::onStep(void*) {}

void cTweener::onComplete(void* source) {
    // The source is taken to be a cTween, since add subscribes the tweener only to tweens.
    cTween* tween = static_cast<cTween*>(source);
    // A tween already cleared away is not returned twice.
    if (tween->isReleased())
        return;
    tween->setReleased(true);
    m_completedTweens.push_back(tween);
}

void cTweener::add(cTween* tween) {
    if (!tween)
        return;
    m_pendingTweens.push_back(tween);
    tween->addListener(this);
    // isAllFinished reads false again until a later step finds every active tween completed.
    m_allFinished = false;
}

void cTweener::addListener(ITweenListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void cTweener::removeListener(ITweenListener* listener) {
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return;
    m_listeners.erase(found);
    std::fputs("\n-Listener removed", stdout);
}

// By index: listeners may add or remove listeners while being told.
void cTweener::notify(int event) {
    // An unknown event is reported and no listener is told.
    if (event != TWEEN_EVENT_START && event != TWEEN_EVENT_STEP && event != TWEEN_EVENT_COMPLETE) {
        std::fputs("Event not found!!", stdout);
        return;
    }
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        ITweenListener* listener = m_listeners[i];
        if (event == TWEEN_EVENT_START)
            listener->onStart(this);
        else if (event == TWEEN_EVENT_STEP)
            listener->onStep(this);
        else
            listener->onComplete(this);
    }
}

void cTweener::release(cTween* tween) {
    if (m_stepping) {
        // Marking it released also keeps a COMPLETE it fires later in this step from queuing it a
        // second time.
        tween->setReleased(true);
        m_deferredRelease.push_back(tween);
    } else {
        tweenPoolFree(tween);
    }
}

void cTweener::releaseDeferred() {
    for (cTween* tween : m_deferredRelease)
        tweenPoolFree(tween);
    m_deferredRelease.clear();
}

void cTweener::step(float seconds) {
    // The tweens that completed in the previous step go back to the pool.
    for (cTween* tween : m_completedTweens) {
        // Example: a tween completing in step N stays active for that step's all-completed check
        // and is removed and released at the start of step N+1.
        eraseFirst(m_activeTweens, tween);
        release(tween);
    }
    m_completedTweens.clear();
    m_activeCount = (int)m_activeTweens.size();

    // A step run from a listener inside another step leaves the deferral to the outer one, which
    // alone clears the flag and frees the deferred tweens.
    const bool outermost = !m_stepping;
    m_stepping = true;
    // Time accrues only while there are active tweens.
    if (!m_activeTweens.empty())
        m_elapsedTime += seconds;
    // A listener may clear the list while it is walked.
    for (size_t i = 0; i < m_activeTweens.size(); ++i)
        m_activeTweens[i]->update(seconds);
    if (!m_activeTweens.empty())
        notify(TWEEN_EVENT_STEP);

    // Tweens added during this step, by listeners too, join only after the updates, so their first
    // update comes in the next step.
    m_activeTweens.insert(m_activeTweens.end(), m_pendingTweens.begin(), m_pendingTweens.end());
    m_pendingTweens.clear();
    m_activeCount = (int)m_activeTweens.size();

    const bool allCompleted = std::all_of(m_activeTweens.begin(), m_activeTweens.end(),
                                          [](const cTween* tween) { return tween->isCompleted(); });
    // all_of is true for an empty list, hence the test for tweens. The ones just promoted have not
    // completed, so they hold COMPLETE back.
    if (!m_activeTweens.empty() && allCompleted) {
        notify(TWEEN_EVENT_COMPLETE);
        m_allFinished = true;
        m_elapsedTime = kElapsedWhenAllFinished;
    }
    if (outermost) {
        m_stepping = false;
        releaseDeferred();
    }
}

void cTweener::clearActive() {
    // Inside a step these releases are deferred, so the tween being updated stays valid until the
    // step ends.
    for (cTween* tween : m_pendingTweens)
        release(tween);
    for (cTween* tween : m_activeTweens)
        release(tween);
    m_pendingTweens.clear();
    m_activeTweens.clear();
    // Completed tweens are among the active ones: already returned.
    m_completedTweens.clear();
    m_activeCount = 0;
}

void cTweener::clear() {
    clearActive();
    m_listeners.clear();
}

void cTweener::computeDuration() {
    // Stepping by 0 first frees the last step's completed tweens and promotes the pending ones, so
    // those count. Example: delay 0.5 with duration 2 and delay 0 with duration 1 give 2.5.
    step(0.0f);
    m_totalDuration = 0.0f;
    for (const cTween* tween : m_activeTweens)
        m_totalDuration = std::max(m_totalDuration, tween->getTotalDuration());
}

} // namespace tween
