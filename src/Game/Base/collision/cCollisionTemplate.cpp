/*
 * Returns the name, name hash and fixture tag of each collision template. They come from a table
 * built on first use and indexed by the enum value.
 */
#include "Game/Base/collision/cCollisionTemplate.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "gla/cGlaSet.h"

namespace {

struct TemplateRecord {
    zString name;
    uint32_t hash;
    int32_t tag;
};

const TemplateRecord& recordOf(cCollisionTemplate kind) {
    // Entries must stay in the order of the enum values. Each hash is computed once here, so later
    // lookups do no hashing.
    static const TemplateRecord s_records[COLLISION_TEMPLATE_COUNT] = {
        {u"Zone - Sensor", hashName(u"Zone - Sensor"), TAG_PLAIN},
        {u"Zone - Collision", hashName(u"Zone - Collision"), TAG_PLAIN},
        {u"Zone - Collision - Half", hashName(u"Zone - Collision - Half"), TAG_HALF_HEIGHT},
        {u"Zone - Collision - Ground", hashName(u"Zone - Collision - Ground"), TAG_GROUND_ONLY},
    };
    // There is no range check: the kind must be one of the four templates.
    return s_records[(int32_t)kind];
}

} // namespace

const zString& getCollisionTemplateName(cCollisionTemplate kind) { return recordOf(kind).name; }

uint32_t getCollisionTemplateHash(cCollisionTemplate kind) { return recordOf(kind).hash; }

int32_t getCollisionTemplateTag(cCollisionTemplate kind) { return recordOf(kind).tag; }
