/*
 * Implements side and collision filtering, flag propagation up the parent chain, and two free
 * helpers for weak-point sectors and ramming damage. setTeam stores the team in both team fields
 * and then refilters every fixture of the body through applyCollisionFilter. applyCollisionFilter
 * picks each fixture's group from collisionKind, the team and the fixture's tag.
 */
#include "Game/Base/objects/cVorlashObject.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "core/zDynamicCast.h"
#include "core/zScriptScope.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <algorithm>
#include <cmath>
#include <vector>

Z_DEFINE_CLASS(cVorlashObject, zWorld2Obj)

// Scripts see game objects as world objects.
static void bindVorlashObjectClass(zClass* record) {
    // Bound under zWorld2Obj, so scripts reach game objects through that class's members.
    getScriptScope().subclass(record, u"zWorld2Obj");
}
Z_REGISTER_CLASS(cVorlashObject, bindVorlashObjectClass);

namespace {

// Sector tests compare a unit direction's component with cos 45 degrees.
constexpr float kSectorEdge = 0.707f;

// Ramming damage by size class 1, 2, 3.
constexpr float kRamScales[] = {1.0f, 0.6666f, 0.3333f};

} // namespace

cVorlashObject::cVorlashObject() = default;

cVorlashObject::~cVorlashObject() = default;

void cVorlashObject::setHitPoints(float value) {
    // With a maximum of 100, setting 150 gives 100, while -5 is kept as -5.
    hitPoints = std::min(value, maxHitPoints);
}

void cVorlashObject::setTeam(int32_t team) {
    m_team = team;
    // attackTeam is overwritten too; to make it differ, set it after setTeam.
    attackTeam = team;
    // Without a body only the fields change; fixtures made later must be filtered on their own.
    if (zRigidBody2* body = getBody())
        for (zCollisionFixture2* fixture : body->getShapes())
            applyCollisionFilter(fixture);
}

void cVorlashObject::applyCollisionFilter(zCollisionFixture2* fixture) {
    // Any team other than the player's, for example 2, falls into the OTHER groups.
    const bool playerSide = m_team == TEAM_PLAYER;
    switch (collisionKind) {
    case COLLISION_KIND_STRUCTURE:
        // The exact half-height test comes first, so a fixture tagged exactly half-height never
        // reaches the ground-only bit test.
        if (fixture->tag == TAG_HALF_HEIGHT)
            fixture->setGroup(GROUP_HALF_HEIGHT);
        else if ((fixture->tag & TAG_GROUND_ONLY) != 0) // a shared bit, as the table has it
            fixture->setGroup(GROUP_NO_COLLISION);
        else
            fixture->setGroup(GROUP_STRUCTURE);
        break;
    case COLLISION_KIND_GROUND:
        if (fixture->tag == TAG_HALF_HEIGHT)
            fixture->setGroup(GROUP_HALF_HEIGHT);
        else
            fixture->setGroup(playerSide ? GROUP_GROUND_TEAM0 : GROUP_GROUND_OTHER);
        break;
    case COLLISION_KIND_AIR:
        fixture->setGroup(playerSide ? GROUP_AIR_TEAM0 : GROUP_AIR_OTHER);
        break;
    case COLLISION_KIND_PROJECTILE:
        fixture->setGroup(playerSide ? GROUP_PROJECTILE_TEAM0 : GROUP_PROJECTILE_OTHER);
        break;
    default:
        // Kind 0 (and any other): the fixture keeps its group.
        break;
    }
}

void cVorlashObject::setUnitFlag(bool unit) {
    isUnit = unit;
    // The walk stops at the first parent that is not a game object; ancestors above it keep their
    // flag.
    for (cVorlashObject* parent = castToVorlashObject(getParent()); parent;
         parent = castToVorlashObject(parent->getParent()))
        parent->isUnit = unit;
}

void cVorlashObject::markTargetable() {
    // Unlike setUnitFlag, this walks past parents that are not game objects. It collects the
    // nearest first and then sets them in reverse, outermost first, with the object itself last.
    std::vector<cVorlashObject*> ancestors;
    for (zWorld2Obj* parent = getParent(); parent; parent = parent->getParent())
        if (cVorlashObject* game = castToVorlashObject(parent))
            ancestors.push_back(game);
    for (auto outermost = ancestors.rbegin(); outermost != ancestors.rend(); ++outermost)
        (*outermost)->targetable = true;
    targetable = true;
}

cVorlashObject* castToVorlashObject(zObject* object) {
    return zDynamicCast<cVorlashObject>(object);
}

bool isDirectionInSector(const zVec2f& direction, zRigidBody2* body, int32_t sector) {
    zWorld2Obj* object = body ? body->getWorldObj() : nullptr;
    // A body with no world object leaves the direction as it is; otherwise turning by minus the
    // object's angle puts the direction into the object's frame.
    const float angle = object ? -object->getAngle() : 0.0f;
    const zVec2f local = direction.rotatedCosSin(std::cos(angle), std::sin(angle));
    // Local (0.6, 0.8) lies in sector 2, because 0.8 > 0.707, but not in sector 5, because 0.6 <
    // 0.707. Sector 1 accepts every direction, and numbers outside 1 to 5 accept none.
    switch (sector) {
    case 1:
        return true;
    case 2:
        return local.y > kSectorEdge;
    case 3:
        return local.y < -kSectorEdge;
    case 4:
        return local.x < -kSectorEdge;
    case 5:
        return local.x > kSectorEdge;
    default:
        return false;
    }
}

float ramDamageScale(int32_t sizeClass, float amount) {
    // Size class 2 with amount 30 gives about 20; class 0 or 4 gives 0.
    if (sizeClass < 1 || sizeClass > 3)
        return 0.0f;
    return amount * kRamScales[sizeClass - 1];
}
