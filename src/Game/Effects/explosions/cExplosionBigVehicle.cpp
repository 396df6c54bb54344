/*
 * Turns a vehicle's destruction into a timed run of smaller vehicle explosions scattered inside
 * its body. The constructor clamps the size and picks the sub-explosion size. It raises a smoke
 * cloud over the body and pre-draws the random points, with more points for larger sizes. Each
 * update moves the object to the vehicle, if it still exists, and spawns at most one sub-explosion
 * when the countdown runs out. Only after the last point does control pass to the
 * particle-explosion update.
 */
#include "Game/Effects/explosions/cExplosionBigVehicle.h"

#include "Game/Effects/explosions/cExplosionBursts.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cExplosionBigVehicle, cExplosion)
Z_REGISTER_CLASS(cExplosionBigVehicle, nullptr);

namespace {

constexpr int32_t kLargestSize = 3;
// By size 0-3.
constexpr float kSubSizes[] = {1.5f, 2.0f, 2.5f, 3.0f};
constexpr int32_t kPointsPerSize = 10;

} // namespace

int32_t clampExplosionSize(int32_t size, const zWorld2Obj* source) {
    const int32_t clamped = std::clamp(size, 0, kLargestSize);
    // For example, a size of 5 is logged and becomes 3, and -1 becomes 0.
    if (clamped != size)
        logPrintf(u"Explosion size %d of [%s] is outside 0-3; %d is used.", size,
                  source ? source->getName().c_str() : u"", clamped);
    return clamped;
}

// This clamps on its own, so any integer indexes inside the four-entry table.
float cExplosionBigVehicle::subSizeFor(int32_t size) { return kSubSizes[std::clamp(size, 0, kLargestSize)]; }

int32_t cExplosionBigVehicle::pointCountFor(int32_t size) {
    // Sizes 0 to 3 give 10, 20, 30 and 40 points.
    return (std::clamp(size, 0, kLargestSize) + 1) * kPointsPerSize;
}

cExplosionBigVehicle::cExplosionBigVehicle(zWorld2Obj* source, int32_t size, bool isCritical) : m_source(source) {
    const int32_t known = clampExplosionSize(size, source);
    m_subSize = subSizeFor(known);
    critical = isCritical;
    zRigidBody2* body = source ? source->getBody() : nullptr;
    // With no source or body there are no points and no smoke, so the first update goes straight
    // to the base update.
    if (!body)
        return;
    // The bounds are refreshed before they are read, so the smoke matches the body's current
    // shape.
    body->updateBounds();
    const zAABB2f& bounds = body->getLocalBounds();
    explosionburst::smokeCloud(particleSystem(), *body, bounds.getSize());
    const int32_t count = pointCountFor(known);
    m_points.reserve((size_t)count);
    for (int32_t i = 0; i < count; ++i)
        m_points.push_back(body->getRandomPoint());
}

void cExplosionBigVehicle::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    if (zWorld2Obj* source = m_source.get())
        setPosition(source->getPosition());
    // The countdown starts at 0, so the first point fires on the first update. At most one fires
    // per update, however large the time step.
    if (m_next < (int32_t)m_points.size()) {
        m_countdown -= event->timeStep;
        zWorld2Layer* layer = getLayer();
        // Without a layer the countdown keeps falling but nothing spawns, and the next point
        // waits.
        if (m_countdown <= 0.0f && layer) {
            auto* blast = new cExplosionVehicle(zVec2f(m_subSize, m_subSize), critical);
            // Points are drawn in the body's local space and mapped through this object's
            // transform, which follows the vehicle.
            blast->setPosition(localToWorld(m_points[(size_t)m_next]));
            layer->addObject(blast);
            ++m_next;
            m_countdown = INTERVAL;
        }
        // Returning here keeps the base update from running until every point is used.
        return;
    }
    cParticleExplosion::onUpdate(event);
}
