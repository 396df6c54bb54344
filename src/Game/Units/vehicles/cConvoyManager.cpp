#include "Game/Units/vehicles/cConvoyManager.h"

#include "core/math/zMathUtil.h"
#include "core/zDynamicCast.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/cElementPlacement.h"
#include "core/math/zSpline2f.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cConvoyManager, cVorlashObject)
Z_REGISTER_CLASS(cConvoyManager, nullptr);

namespace {
const zString kPathProperty = u"Path";
const zString kSceneProperty = u"Scene";

template <typename Event>
using Handler = zEventHandlerT<cConvoyManager, Event>;

// The box a vehicle takes up: its radius around it.
zAABB2f boundsOf(const zWorld2Obj& vehicle) {
    const cVorlashObject* game = castToVorlashObject(const_cast<zWorld2Obj*>(&vehicle));
    const float radius = game ? game->radius : 0.0f;
    const zVec2f& at = vehicle.getPosition();
    return zAABB2f(at.x - radius, at.y - radius, at.x + radius, at.y + radius);
}

void release(zWorld2Obj& vehicle) {
    cEventSetConvoy released(nullptr);
    vehicle.sendEvent(&released);
}

} // namespace

// A destroyed vehicle may stay in the layer a while as a wreck: the convoy
// treats it as gone at once.
zWorld2Obj* liveMemberVehicle(const cConvoyManager::Member& member) {
    zWorld2Obj* vehicle = member.vehicle.get();
    if (!vehicle)
        return nullptr;
    const cVorlashObject* game = castToVorlashObject(vehicle);
    return game && game->destroyed ? nullptr : vehicle;
}

cConvoyManager::cConvoyManager(const cGlaElementGameObj& element) : m_definition(&element) {
    registerEventHandler(addEventHandler(new Handler<zEventWorldInitialise>(this, &cConvoyManager::onWorldInitialise)));
    registerEventHandler(addEventHandler(new Handler<zEventUpdate>(this, &cConvoyManager::onUpdate)));
    setTransform(elementPosition(element), -elementRotation(element) * Z_DEGREES_TO_RADIANS);
    // A small sensor that moves with the head of the column, so that zones
    // notice the convoy passing; it blocks nothing.
    collisionKind = COLLISION_KIND_NONE;
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    addComponent(body);
    auto* circle = new zCollisionSphere2(SENSOR_RADIUS);
    circle->setSensor(true);
    circle->setGroup(GROUP_SENSOR);
    body->addShape(circle);
    body->setGroup(GROUP_SENSOR);
    setName(element.getName());
    maxHitPoints = 1.0f;
    hitPoints = 1.0f;
}

float cConvoyManager::pathLength() const { return spline ? spline->getTotalLength() : 0.0f; }

// A member's place lies its offset behind the group's, as a fraction of the
// path; on a loop a place behind the start wraps to the end.
float cConvoyManager::slotParameter(float t, const Member& member) const {
    float u = t - member.longitudinalOffset / pathLength();
    if (spline->isClosed() && u < 0.0f)
        u += 1.0f;
    return u;
}

void cConvoyManager::slotPlacement(float t, const Member& member, zVec2f& position, float& heading) const {
    zVec2f point;
    zVec2f normal;
    spline->getPointAndNormal(slotParameter(t, member), point, normal);
    position = point - normal * member.lateralOffset;
    // The path's normal turned a quarter: the direction of travel.
    heading = normal.angle() + Z_HALF_PI;
}

// Train cars run on the rails of the path: they take a place along it, not
// a point to steer to.
void cConvoyManager::sendTarget(zWorld2Obj& vehicle, float t, const Member& member) {
    if (train) {
        cEventSetConvoyTargetOnPath target(slotParameter(t, member));
        vehicle.sendEvent(&target);
        return;
    }
    zVec2f position;
    float heading = 0.0f;
    slotPlacement(t, member, position, heading);
    cEventSetConvoyTarget target(position, heading);
    vehicle.sendEvent(&target);
}

void cConvoyManager::onWorldInitialise(zEventWorldInitialise*) {
    zWorld2Layer* layer = getLayer();
    zWorld2Obj* named = layer ? layer->getObjectByName(m_definition->getElementNameProp(kPathProperty)) : nullptr;
    if (!named || !named->isKindOf(cPathObject::getStaticClass())) {
        deleteObject();
        return;
    }
    cPathObject* track = static_cast<cPathObject*>(named);
    path = track;
    spline = &track->getSpline();
    if (!(pathLength() > 0.0f)) {
        logPrintf(u"Convoy [%s]: its path [%s] has no length; the convoy stays inactive", getName().c_str(),
                  track->getName().c_str());
        return;
    }
    // The column starts where the convoy was placed on its path.
    const float t0 = spline->findParameterNear(getPosition(), NEAREST_TOLERANCE);
    cGlaScene* formation = findElementScene(*m_definition, kSceneProperty);
    if (!formation)
        return;
    m_speed = formation->getFloatProp(u"Speed");
    allowBreakup = formation->getBoolProp(u"bAllowBreakup");
    allowDeactivation = formation->getBoolProp(u"bAllowDeactivation");
    startActivated = formation->getBoolProp(u"StartActivated");
    scriptActivated = formation->getBoolProp(u"ScriptActivated");
    // A convoy a script starts waits for it, whatever else it says.
    if (scriptActivated)
        startActivated = false;
    train = formation->getBoolProp(u"Train");
    active = startActivated;
    m_bounds.setEmpty();

    std::vector<Member> members;
    if (!formation->getStates().empty())
        for (cGlaElement* element : formation->getStates().front()->getAllElements())
            if (element->isKindOf(cGlaElementGameObj::getStaticClass())) {
                ++initialCount;
                spawnMember(*element, t0, members);
            }
    if (members.empty()) {
        active = false;
        return;
    }
    // In order along the path, so that a train splits behind a lost car.
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return a.longitudinalOffset < b.longitudinalOffset;
    });
    Group first;
    first.members = std::move(members);
    first.t = t0;
    first.moving = true;
    first.groupSpeed = m_speed;
    groups.push_back(std::move(first));
}

bool cConvoyManager::spawnMember(cGlaElement& element, float t0, std::vector<Member>& members) {
    cVorlashObject* vehicle = spawnBaddy(&element);
    if (!vehicle)
        return false;
    // The element's place in the convoy's scene: x across the path, y along it.
    Member member;
    member.vehicle = vehicle;
    const zVec2f offset = elementPosition(element);
    member.lateralOffset = offset.x;
    member.longitudinalOffset = offset.y;
    // The convoy, not the view, switches its vehicles on and off.
    vehicle->setActivationMode(ACTIVATION_ALWAYS);
    zVec2f position;
    float heading = 0.0f;
    slotPlacement(t0, member, position, heading);
    vehicle->setTransform(position, heading);
    vehicle->registerEventHandler(
        addEventHandler(new Handler<cEventObjectDestroyed>(this, &cConvoyManager::onVehicleDestroyed)));
    vehicles.push_back(vehicle);
    if (train) {
        cEventSetConvoyTargetOnPath target(slotParameter(t0, member));
        vehicle->sendEvent(&target);
    } else {
        cEventSetConvoyTarget target(position, 0.0f);
        vehicle->sendEvent(&target);
    }
    members.push_back(member);
    cEventSetConvoy joined(this);
    vehicle->sendEvent(&joined);
    vehicle->setActive(startActivated);
    getLayer()->addObject(vehicle);
    m_bounds.merge(boundsOf(*vehicle));
    ++liveCount;
    return true;
}

// The order matters: groups that are done go first, so that the vehicles
// they release drive on their own this frame; a train is cut before it
// moves; a convoy that left the view stops before anything advances.
void cConvoyManager::onUpdate(zEventUpdate* event) {
    if (!active) {
        activateInView();
        return;
    }
    if (!spline)
        return;
    releaseFinishedGroups();
    if (!active)
        return;
    if (train)
        splitTrainGroups();
    if (allowDeactivation && deactivateOutOfView())
        return;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].groupSpeed > 0.0f)
            advance(groups[i], i == 0, event->timeStep);
}

// A group that has coasted to a stop, or whose vehicles are all gone, lets
// its survivors go: each falls back to its own routine.
void cConvoyManager::releaseFinishedGroups() {
    for (auto group = groups.begin(); group != groups.end();) {
        const bool anyLive = std::any_of(group->members.begin(), group->members.end(),
                                         [](const Member& member) { return liveMemberVehicle(member) != nullptr; });
        if (group->groupSpeed > 0.0f && anyLive) {
            ++group;
            continue;
        }
        for (const Member& member : group->members)
            if (zWorld2Obj* vehicle = liveMemberVehicle(member))
                release(*vehicle);
        group = groups.erase(group);
    }
    if (groups.empty())
        active = false;
}

// Each run of live cars behind a destroyed one becomes a group of its own
// that coasts where the cut happened.
void cConvoyManager::splitTrainGroups() {
    std::vector<Group> cut;
    for (Group& group : groups) {
        const auto firstGone = std::find_if(group.members.begin(), group.members.end(),
                                            [](const Member& member) { return !liveMemberVehicle(member); });
        if (firstGone == group.members.end())
            continue;
        Group piece;
        for (auto member = firstGone; member != group.members.end(); ++member) {
            if (liveMemberVehicle(*member)) {
                piece.members.push_back(*member);
                continue;
            }
            if (!piece.members.empty())
                cut.push_back(std::move(piece));
            piece = Group();
            piece.t = group.t;
            piece.groupSpeed = group.groupSpeed;
            piece.moving = false;
        }
        if (!piece.members.empty())
            cut.push_back(std::move(piece));
        group.members.erase(firstGone, group.members.end());
    }
    for (Group& piece : cut)
        groups.push_back(std::move(piece));
}

void cConvoyManager::recomputeBounds() {
    m_bounds.setEmpty();
    for (const Group& group : groups)
        for (const Member& member : group.members)
            if (zWorld2Obj* vehicle = liveMemberVehicle(member))
                m_bounds.merge(boundsOf(*vehicle));
}

bool cConvoyManager::deactivateOutOfView() {
    recomputeBounds();
    zWorld2Layer* layer = getLayer();
    if (layer && m_bounds.intersects(layer->getDeactivationRect()))
        return false;
    active = false;
    setVehiclesActive(false);
    return true;
}

// A group that stopped moving (cut off, or at the end of an open path)
// coasts: its speed runs down by a little each update until it is released.
void cConvoyManager::advance(Group& group, bool first, float dt) {
    if (!group.moving) {
        group.groupSpeed -= COAST_SLOWDOWN;
        if (group.groupSpeed <= 0.0f) {
            group.groupSpeed = 0.0f;
            return;
        }
    }
    const float length = pathLength();
    group.t += dt * group.groupSpeed / length;
    // The end comes END_DISTANCE short of the path's, so that the lead
    // vehicle stops on the path rather than beyond it.
    if (group.t >= 1.0f - END_DISTANCE / length) {
        if (spline->isClosed()) {
            group.t -= 1.0f;
        } else {
            cConvoyReachedEnd reached;
            sendEvent(&reached);
            group.moving = false;
            if (group.t > 1.0f)
                return;
        }
    }
    // The convoy object rides with the first group, its sensor with it.
    if (first)
        setPosition(spline->getPoint(group.t));
    for (const Member& member : group.members)
        if (zWorld2Obj* vehicle = liveMemberVehicle(member))
            sendTarget(*vehicle, group.t, member);
}

// Bounds are not brought up to date while inactive. A convoy whose vehicles
// are all destroyed stays inactive.
void cConvoyManager::activateInView() {
    zWorld2Layer* layer = getLayer();
    if (scriptActivated || groups.empty() || liveCount <= 0 || !layer ||
        !m_bounds.intersects(layer->getActivationRect()))
        return;
    active = true;
    setVehiclesActive(true);
}

// A script's start: the convoy runs from now on, in view or not.
void cConvoyManager::activate() {
    if (!active)
        setVehiclesActive(true);
    active = true;
    allowDeactivation = false;
}

void cConvoyManager::collectLivingVehicles(std::vector<zWorld2Obj*>& out) const {
    for (const zWeakRefT<zWorld2Obj>& vehicle : vehicles) {
        Member member;
        member.vehicle = vehicle.get();
        if (zWorld2Obj* live = liveMemberVehicle(member))
            out.push_back(live);
    }
}

cConvoyManager* asConvoy(zWorld2Obj* object) { return zDynamicCast<cConvoyManager>(object); }

void cConvoyManager::setVehiclesActive(bool on) {
    for (const Group& group : groups)
        for (const Member& member : group.members)
            if (zWorld2Obj* vehicle = member.vehicle.get())
                vehicle->setActive(on);
}

// Counts destructions only: a vehicle deleted without being destroyed
// still counts as alive, so the convoy is not reported destroyed for it.
void cConvoyManager::onVehicleDestroyed(cEventObjectDestroyed*) {
    --liveCount;
    if (liveCount > 0)
        return;
    cEventConvoyDestroyed gone;
    sendEvent(&gone);
    active = false;
}
