#pragma once
// Tweens: each moves one or more floats of the program from a start value
// toward an end value (or by a change) along an easing curve, after a delay,
// for a number of repetitions, optionally playing odd repetitions backwards,
// and tells its listeners of start, every step and completion. Tweens and
// their property records come from fixed pools (200 tweens, 400 records),
// so starting a tween never allocates; a tween's tweener returns it to the
// pool. Main thread only.

#include "gla/tween/tweenEasing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tween {

class cTween;
class cTweener;

class ITweenListener {
public:
    // The source is the tween for a tween's listeners and the tweener for a
    // tweener's listeners.
    virtual void onStart(void* source) = 0;
    virtual void onStep(void* source) = 0;
    virtual void onComplete(void* source) = 0;

protected:
    ~ITweenListener() = default;
};

// One animated float. The target is borrowed; a record without one is kept
// and skipped.
struct cTweenProperty {
    std::string name;
    float* target = nullptr;
    // The end value, or the change when the tween is relative.
    float end = 0.0f;
    float start = 0.0f;
};

enum TweenEvent {
    TWEEN_EVENT_START = 0,
    TWEEN_EVENT_STEP = 1,
    TWEEN_EVENT_COMPLETE = 2,
};

class cTween {
public:
    static constexpr uint32_t kPoolSize = 200;
    static constexpr uint32_t kPropertyPoolSize = 400;

    // Made by the pool only (tweenPoolAlloc, createTween).
    cTween() = default;
    virtual ~cTween();
    cTween(const cTween&) = delete;
    cTween& operator=(const cTween&) = delete;

    virtual void update(float seconds);

    // Resets the tween in place for another play (tag -1, yoyo on, set start
    // off); finished unless play now. Property records stay listed while
    // the count restarts at 0; clearProperties drops them.
    void init(float duration, int transition, int ease, float delay, bool playNow);
    // Nothing is added when the property pool is exhausted.
    void addProperty(float* target, float start, float end);
    void clearProperties();
    // Registered once, in order.
    void addListener(ITweenListener* listener);
    void removeListener(ITweenListener* listener);
    float getTotalDuration() const { return m_delay + m_duration; }

    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setSetStart(bool setStart) { m_setStart = setStart; }
    void setRelative(bool relative) { m_relative = relative; }
    void setYoyo(bool yoyo) { m_yoyo = yoyo; }
    // 0 or less plays for ever.
    void setRepeatCount(int32_t repeatCount) { m_repeatCount = repeatCount; }
    int32_t getRepeatCount() const { return m_repeatCount; }
    void setTag(int32_t tag) { m_tag = tag; }
    int32_t getTag() const { return m_tag; }
    void setReleased(bool released) { m_released = released; }
    bool isReleased() const { return m_released; }
    bool isCompleted() const { return m_completed; }
    bool isFinished() const { return m_finished; }
    bool isStarted() const { return m_started; }
    float getDuration() const { return m_duration; }
    float getDelay() const { return m_delay; }
    float getElapsed() const { return m_elapsed; }
    float getLocalTime() const { return m_localTime; }
    float getEasedValue() const { return m_easedValue; }
    int32_t getPropertyCount() const { return m_propertyCount; }
    const std::vector<cTweenProperty*>& getProperties() const { return m_properties; }
    const std::vector<ITweenListener*>& getListeners() const { return m_listeners; }

private:
    friend cTween* createTween(const char* name, cTweener* tweener, float* target, float start,
                               float end, float duration, float delay, int ease, int transition,
                               int32_t tag, bool setStart);

    void notify(int event);
    void setTiming(float duration, int transition, int ease, float delay);

    bool m_released = false;
    std::string m_name;
    bool m_setStart = false;
    bool m_relative = false;
    bool m_yoyo = false;
    int32_t m_tag = 0;
    bool m_completed = false;
    std::vector<ITweenListener*> m_listeners;
    std::vector<cTweenProperty*> m_properties;
    float m_duration = 0.0f;
    EasingFunction m_easing = getEasing(TRANSITION_LINEAR, EASE_IN);
    bool m_finished = false;
    bool m_started = false;
    float m_delay = 0.0f;
    float m_elapsed = 0.0f;
    float m_previousElapsed = 0.0f;
    float m_localTime = 0.0f;
    float m_previousLocalTime = 0.0f;
    float m_easedValue = 0.0f;
    float m_previousEasedValue = 0.0f;
    int32_t m_propertyCount = 0;
    int32_t m_repeatCount = 1;
};

// Takes a tween from the pool, set up to play from start to end once after
// the delay (yoyo on, not relative), adds the one property and hands the
// tween to the tweener. None when the pool is exhausted or there is no
// tweener; nothing else happens then.
cTween* createTween(const char* name, cTweener* tweener, float* target, float start, float end,
                    float duration, float delay, int ease, int transition, int32_t tag,
                    bool setStart);

// Tweens in use and property records in use.
uint32_t getTweensInUse();
uint32_t getTweenPropertiesInUse();

} // namespace tween

// A tween from the pool with no listeners or properties; none when all are
// in use.
tween::cTween* tweenPoolAlloc();
// Returns the tween and its property records to their pools.
void tweenPoolFree(tween::cTween* tween);
