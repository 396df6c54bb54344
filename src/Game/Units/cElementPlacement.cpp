/*
 * Both helpers check the element's class at run time before the static cast. Any other kind of
 * element gets a zero value.
 */
#include "Game/Units/cElementPlacement.h"

#include "gla/cGlaElement.h"

float elementRotation(const cGlaElement& element) {
    if (element.isKindOf(cGlaElementGameObj::getStaticClass()))
        return static_cast<const cGlaElementGameObj&>(element).rotation.valueAt(0);
    return 0.0f;
}

zVec2f elementPosition(const cGlaElement& element) {
    if (element.isKindOf(cGlaElementPos::getStaticClass()))
        return static_cast<const cGlaElementPos&>(element).position.valueAt(0);
    return zVec2f();
}
