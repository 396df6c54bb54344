#pragma once
// What the physics system's contact filter reads of a Box2D fixture, kept in
// the fixture's own filter data so that the common case is answered from
// memory Box2D has just read: the shape's collision group, and whether the
// body lists collision exceptions. Box2D's own category filter never runs
// beside ours, so the filter data is free for this. The shape stays the
// owner of the group; the tag is a copy written whenever the group or the
// body's exceptions change.

#include <box2d/b2_fixture.h>

#include <cstdint>

namespace zB2FilterTag {

constexpr uint16_t kCategory = 1;
// Set beside kCategory when the body lists exceptions.
constexpr uint16_t kExceptionsCategory = 2;
constexpr uint16_t kMaskBits = 0xFFFF;
// A group outside the tag's range is read from the shape.
constexpr int16_t kGroupInShape = INT16_MIN;

inline bool fitsGroup(int32_t group) {
    return group > kGroupInShape && group <= INT16_MAX;
}

inline bool hasExceptions(const b2Filter& filter) {
    return (filter.categoryBits & kExceptionsCategory) != 0;
}

b2Filter make(int32_t group, bool bodyHasExceptions);
// Marks the fixture's body as one with exceptions without making Box2D
// filter its contacts again: a new exception holds for new contacts only.
void markExceptions(b2Fixture* fixture);

} // namespace zB2FilterTag
