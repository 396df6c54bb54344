#include "world2D/zB2FilterTag.h"

namespace zB2FilterTag {

b2Filter make(int32_t group, bool bodyHasExceptions) {
    b2Filter filter;
    filter.categoryBits = bodyHasExceptions ? (uint16_t)(kCategory | kExceptionsCategory) : kCategory;
    filter.maskBits = kMaskBits;
    filter.groupIndex = fitsGroup(group) ? (int16_t)group : kGroupInShape;
    return filter;
}

void markExceptions(b2Fixture* fixture) {
    // SetFilterData would flag every contact of the fixture for filtering
    // again; the fixture itself is not const, only Box2D's getter is.
    b2Filter& filter = const_cast<b2Filter&>(fixture->GetFilterData());
    filter.categoryBits |= kExceptionsCategory;
}

} // namespace zB2FilterTag
