#pragma once
// The easing curves of the tween library: 12 transitions by 3 eases. Each
// function takes (t, b, c, d); tweens call it with t from 0 to 1, b = 0,
// c = 1, d = 1. Only the random shake uses b and c (start and amplitude);
// the others are curves of t alone.

namespace tween {

using EasingFunction = float (*)(float t, float b, float c, float d);

enum Transition {
    TRANSITION_LINEAR = 0,
    TRANSITION_SINE = 1,
    TRANSITION_QUINT = 2,
    TRANSITION_QUART = 3,
    TRANSITION_QUAD = 4,
    TRANSITION_EXPO = 5,
    TRANSITION_ELASTIC = 6,
    TRANSITION_CUBIC = 7,
    TRANSITION_CIRC = 8,
    TRANSITION_BOUNCE = 9,
    TRANSITION_BACK = 10,
    TRANSITION_RANDOM_SHAKE = 11,
    TRANSITION_COUNT = 12,
};

enum Ease {
    EASE_IN = 0,
    EASE_OUT = 1,
    EASE_IN_OUT = 2,
    EASE_COUNT = 3,
};

// The table entry; a transition or ease out of range gives the linear curve.
EasingFunction getEasing(int transition, int ease);

} // namespace tween
