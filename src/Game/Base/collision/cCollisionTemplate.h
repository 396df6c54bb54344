#pragma once
// The element templates of object definitions that become collision
// fixtures, in the order the builders read them, each with its fixture tag.
// Elements are picked by the hash of the template name, made once.

#include "core/zString.h"

#include <cstdint>

enum class cCollisionTemplate : int32_t {
    SENSOR = 0,       // "Zone - Sensor"
    COLLISION = 1,    // "Zone - Collision"
    HALF_HEIGHT = 2,  // "Zone - Collision - Half"
    GROUND_ONLY = 3,  // "Zone - Collision - Ground"
};

constexpr int32_t COLLISION_TEMPLATE_COUNT = 4;

const zString& getCollisionTemplateName(cCollisionTemplate kind);
uint32_t getCollisionTemplateHash(cCollisionTemplate kind);
int32_t getCollisionTemplateTag(cCollisionTemplate kind);
