/*
 * Counts input turns down from the element's countdown and latches the fired flag once the count
 * drops below 1.
 */
#include "gla/cGlaControllerEvent.h"

#include "gla/cGlaElement.h"

#include <limits>

Z_DEFINE_CLASS(cGlaControllerEvent, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerEvent, nullptr);

cGlaControllerEvent::cGlaControllerEvent(cGlaController* parent, cGlaElementEvent* element)
    : cGlaControllerElement(parent, element), m_countdown((int32_t)element->countdown) {}

void cGlaControllerEvent::updateInput() {
    if (m_fired)
        return;
    // A count from the file may already be the lowest value.
    if (m_countdown > std::numeric_limits<int32_t>::min())
        --m_countdown;
    // A countdown of 3 fires on the third turn; a countdown of 1 or less fires on the first.
    if (m_countdown < 1)
        m_fired = true;
}
