#pragma once
// The player of an event element: counts its input turns down from the
// element's countdown and is fired when the count drops below 1.

#include "gla/cGlaControllerElement.h"

class cGlaElementEvent;

class cGlaControllerEvent : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerEvent)
public:
    cGlaControllerEvent(cGlaController* parent, cGlaElementEvent* element);

    void updateInput() override;

    int32_t getCountdown() const { return m_countdown; }
    bool isFired() const { return m_fired; }

private:
    int32_t m_countdown;
    bool m_fired = false;
};
