#include "Game/Units/vehicles/cConvoyManager.h"

#include "core/math/zMathUtil.h"
#include "core/zDynamicCast.h"

#include "Game/Base/Collision/cCollisionGroups.h"
#include "Game/Base/Events/cAIEvents.h"
#include "Game/Base/Events/cDamageEvents.h"
#include "Game/Base/Resources/cDefinitionScenes.h"
#include "Game/Base/cBaddyFactory.h"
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

zWorld2Obj* liveMemberVehicle(const cConvoyManager::Member& member) {
    zWorld2Obj* vehicle = member.vehicle.get();
    if (!vehicle)
        return nullptr;
    const cVorlashObject* game = castToVorlashObject(vehicle);
    return game && game->destroyed ? nullptr : vehicle;
}

cConvoyManager::cConvoyManager(const cGlaElementGameObj& element) : definition(&element) {
    registerEventHandler(addEventHandler(new Handler<zEventWorldInitialise>(this, &cConvoyManager::onWorldInitialise)));
    registerEventHandler(addEventHandler(new Handler<zEventUpdate>(this, &cConvoyManager::onUpdate)));
    setTransform(elementPosition(element), -elementRotation(element) * Z_DEGREES_TO_RADIANS);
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
    heading = normal.angle() + Z_HALF_PI;
}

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
    zWorld2Obj* named = layer ? layer->getObjectByName(definition->getElementNameProp(kPathProperty)) : nullptr;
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
    const float t0 = spline->findParameterNear(getPosition(), NEAREST_TOLERANCE);
    cGlaScene* formation = findElementScene(*definition, kSceneProperty);
    if (!formation)
        return;
    speed = formation->getFloatProp(u"Speed");
    allowBreakup = formation->getBoolProp(u"bAllowBreakup");
    allowDeactivation = formation->getBoolProp(u"bAllowDeactivation");
    startActivated = formation->getBoolProp(u"StartActivated");
    scriptActivated = formation->getBoolProp(u"ScriptActivated");
    if (scriptActivated)
        startActivated = false;
    train = formation->getBoolProp(u"Train");
    active = startActivated;
    bounds.setEmpty();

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
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return a.longitudinalOffset < b.longitudinalOffset;
    });
    Group first;
    first.members = std::move(members);
    first.t = t0;
    first.moving = true;
    first.groupSpeed = speed;
    groups.push_back(std::move(first));
}

bool cConvoyManager::spawnMember(cGlaElement& element, float t0, std::vector<Member>& members) {
    cVorlashObject* vehicle = spawnBaddy(&element);
    if (!vehicle)
        return false;
    Member member;
    member.vehicle = vehicle;
    const zVec2f offset = elementPosition(element);
    member.lateralOffset = offset.x;
    member.longitudinalOffset = offset.y;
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
    bounds.merge(boundsOf(*vehicle));
    ++liveCount;
    return true;
}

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
    bounds.setEmpty();
    for (const Group& group : groups)
        for (const Member& member : group.members)
            if (zWorld2Obj* vehicle = liveMemberVehicle(member))
                bounds.merge(boundsOf(*vehicle));
}

bool cConvoyManager::deactivateOutOfView() {
    recomputeBounds();
    zWorld2Layer* layer = getLayer();
    if (layer && bounds.intersects(layer->getDeactivationRect()))
        return false;
    active = false;
    setVehiclesActive(false);
    return true;
}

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
        !bounds.intersects(layer->getActivationRect()))
        return;
    active = true;
    setVehiclesActive(true);
}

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

void cConvoyManager::onVehicleDestroyed(cEventObjectDestroyed*) {
    --liveCount;
    if (liveCount > 0)
        return;
    cEventConvoyDestroyed gone;
    sendEvent(&gone);
    active = false;
}
