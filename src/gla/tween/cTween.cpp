/*
 * Tweens drive borrowed floats through pooled property records. update advances a clock that
 * starts at minus the delay and folds it into a local time within one repetition, mirrored on odd
 * repetitions when yoyo is on. It maps that local time through the easing curve and writes each
 * target. Listeners hear START on the first update past the delay in which the local time changes,
 * STEP on each update of an unfinished tween, and COMPLETE once the repetitions are used up.
 * createTween draws a tween from this file's pool, sets its timing and one property, then hands it
 * to a tweener, which subscribes itself as a listener.
 */
#include "gla/tween/cTween.h"

#include "core/zQPool.h"
#include "gla/tween/cTweener.h"

#include <algorithm>
#include <cmath>

namespace tween {

namespace {

// Created at program start, freed at exit; the records outlive the tweens
// that hold them.
zQPool<cTweenProperty, cTween::kPropertyPoolSize> propertyPool;
zQPool<cTween, cTween::kPoolSize> tweenPool;

} // namespace

cTween::~cTween() { clearProperties(); }

// The clock starts at minus the delay so the curve waits. With delay 0.5, elapsed is -0.5; after a
// 0.3 second update it is -0.2 and local time is still 0. Repeat count, yoyo and the flags go back
// to their defaults.
void cTween::setTiming(float duration, int transition, int ease, float delay) {
    m_duration = duration;
    m_easing = getEasing(transition, ease);
    m_delay = delay;
    m_elapsed = -delay;
    m_repeatCount = 1;
    m_propertyCount = 0;
    m_started = false;
    m_completed = false;
    m_yoyo = true;
}

// Unlike createTween, this leaves the relative flag, name and listeners as they were.
void cTween::init(float duration, int transition, int ease, float delay, bool playNow) {
    setTiming(duration, transition, ease, delay);
    m_finished = !playNow;
    m_setStart = false;
    m_tag = -1;
}

// The record takes the tween's current name, so the name must be set first. With set start on, the
// target jumps to the start value at once, before any delay has run.
void cTween::addProperty(float* target, float start, float end) {
    cTweenProperty* property = propertyPool.alloc();
    if (!property)
        return;
    property->name = m_name;
    property->target = target;
    property->end = end;
    property->start = start;
    if (m_setStart && target)
        *target = start;
    m_properties.push_back(property);
    m_propertyCount = (int32_t)m_properties.size();
}

void cTween::clearProperties() {
    for (cTweenProperty* property : m_properties)
        propertyPool.free(property);
    m_properties.clear();
}

void cTween::addListener(ITweenListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void cTween::removeListener(ITweenListener* listener) {
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

// By index: listeners may add or remove listeners while being told.
void cTween::notify(int event) {
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        ITweenListener* listener = m_listeners[i];
        switch (event) {
        case TWEEN_EVENT_START: listener->onStart(this); break;
        case TWEEN_EVENT_STEP: listener->onStep(this); break;
        case TWEEN_EVENT_COMPLETE: listener->onComplete(this); break;
        // An unknown event stops at the first listener, before any is told.
        default: return;
        }
    }
}

void cTween::update(float seconds) {
    if (m_finished)
        return;
    // Kept for the movement test below: targets are written only when the local time differs from
    // the last update's.
    m_previousElapsed = m_elapsed;
    m_previousEasedValue = m_easedValue;
    m_previousLocalTime = m_localTime;

    // A tween of no length sits at the end of its curve.
    const bool hasLength = m_duration > 0.0f;
    const float total = (float)m_repeatCount * m_duration;
    const float elapsed = m_elapsed + seconds;
    // A repeat count of 0 or less never completes. Example: duration 2 and repeat count 2 give
    // total 4, and an update reaching elapsed 4.3 clamps elapsed to 4.
    const bool completing = m_repeatCount > 0 && total <= elapsed;
    if (completing) {
        m_elapsed = total;
        // The final position: a yoyo with an even count ends back at local time 0, otherwise at
        // the full duration.
        m_localTime = m_yoyo && m_repeatCount % 2 == 0 ? 0.0f : m_duration;
    } else {
        m_elapsed = elapsed;
        // During the delay the local time holds at 0. Example with yoyo and duration 2: elapsed
        // 2.5 gives fmod 0.5, repetition 1 is odd, so local time becomes 1.5.
        m_localTime = elapsed < 0.0f || !hasLength ? 0.0f : std::fmod(elapsed, m_duration);
        // Repetitions whose number (the integer part) is odd run backwards
        // in a yoyo; worked in floats so that no count can overflow.
        if (m_yoyo && hasLength && std::fmod(std::trunc(elapsed / m_duration), 2.0f) != 0.0f)
            m_localTime = m_duration - m_localTime;
    }
    // The curve gets the fraction of one repetition with b 0, c 1 and d 1, so the eased value runs
    // from 0 to 1 on the plain curves; a zero-length tween reads the curve at 1.
    m_easedValue = m_easing(hasLength ? m_localTime / m_duration : 1.0f, 0.0f, 1.0f, 1.0f);

    // The clock must be past the delay now or before, and must have moved, so a tween still in its
    // delay neither writes targets nor fires START.
    if ((m_elapsed >= 0.0f || m_previousElapsed >= 0.0f) && m_localTime != m_previousLocalTime) {
        if (!m_started) {
            m_started = true;
            notify(TWEEN_EVENT_START);
        }
        for (cTweenProperty* property : m_properties) {
            if (!property->target)
                continue;
            // Relative tweens treat end as the change: start 10 with end 5 runs from 10 to 15;
            // otherwise it runs from 10 to 5.
            const float change = m_relative ? property->end : property->end - property->start;
            *property->target = property->start + m_easedValue * change;
        }
    }
    // STEP goes out during the delay too. COMPLETE follows it, by which time the tween is marked
    // finished and later updates return at once.
    notify(TWEEN_EVENT_STEP);
    if (completing) {
        m_completed = true;
        m_finished = true;
        notify(TWEEN_EVENT_COMPLETE);
    }
}

cTween* createTween(const char* name, cTweener* tweener, float* target, float start, float end,
                    float duration, float delay, int ease, int transition, int32_t tag,
                    bool setStart) {
    // The tweener is checked before the pool so that a missing one costs no tween.
    if (!tweener)
        return nullptr;
    cTween* tween = tweenPoolAlloc();
    if (!tween)
        return nullptr;
    // A null name becomes empty. Name and set start are set before addProperty, which copies the
    // name and may write the start value.
    tween->m_name = name ? name : "";
    tween->setTiming(duration, transition, ease, delay);
    tween->m_finished = false;
    tween->m_setStart = setStart;
    tween->m_tag = tag;
    tween->m_relative = false;
    tween->addProperty(target, start, end);
    tweener->add(tween);
    return tween;
}

uint32_t getTweensInUse() { return tweenPool.getUsedCount(); }
uint32_t getTweenPropertiesInUse() { return propertyPool.getUsedCount(); }

} // namespace tween

tween::cTween* tweenPoolAlloc() { return tween::tweenPool.alloc(); }

// A null tween is ignored.
void tweenPoolFree(tween::cTween* tween) {
    if (tween)
        tween::tweenPool.free(tween);
}
