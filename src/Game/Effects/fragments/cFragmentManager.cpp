/*
 * Keeps one cut of each fragment state, keyed by the state's address, and throws cRigidFragment
 * pieces from a destroyed object into that object's layer. createFragments cuts or reuses the
 * pieces, skips every index of one randomly chosen parity and stops at the live cap. launch places
 * each piece at its rotated centre and gives it a velocity and a spin. Each fragment calls
 * releasePiece when it ends, which lowers the live count. The global pointer is set on
 * construction and cleared only while it still points here.
 */
#include "Game/Effects/fragments/cFragmentManager.h"

#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Effects/fragments/cFragmentRenderable.h"
#include "Game/Effects/fragments/cRigidFragment.h"
#include "core/math/zRandom.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cFragmentManager, cVorlashObject)
Z_REGISTER_CLASS(cFragmentManager, nullptr);

cFragmentManager* gFragmentManager = nullptr;

namespace {

// Indices are split into even and odd; each object skips one of the two sets.
constexpr int kParities = 2;

// The display settings ask for no debris on the smallest devices.
bool debrisSwitchedOff() { return gDisplaySettings && gDisplaySettings->doubleScale; }

} // namespace

cFragmentManager::cFragmentManager() { gFragmentManager = this; }

cFragmentManager::~cFragmentManager() {
    // A manager of the next level may already have taken over.
    if (gFragmentManager == this)
        gFragmentManager = nullptr;
}

// Only looks; unlike piecesOf it never cuts.
const cFragmentPieceList* cFragmentManager::findCut(const cGlaSceneState* state) const {
    auto found = m_cache.find(state);
    return found == m_cache.end() ? nullptr : &found->second;
}

const cFragmentPieceList& cFragmentManager::piecesOf(const cGlaSceneState& state) {
    auto found = m_cache.find(&state);
    if (found != m_cache.end())
        return found->second;
    // The pieces live on the heap behind unique_ptr, so the renderables that point at them stay
    // valid while this map holds them.
    return m_cache.emplace(&state, cutFragmentState(state)).first->second;
}

void cFragmentManager::createFragments(cVorlashObject* object, const cGlaSceneState* state, const zVec2f& direction) {
    if (debrisSwitchedOff() || !state || !object)
        return;
    const cFragmentPieceList& pieces = piecesOf(*state);
    // Example: with parity 1 and five pieces, indices 0, 2 and 4 are thrown.
    const int parity = randomInt() % kParities;
    if (!object->getLayer())
        return;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The cap is checked per piece, and launch raises the count. With 18 live and 3 eligible
        // pieces, only 2 are thrown.
        if ((int)(i % kParities) == parity || m_liveCount >= m_cap)
            continue;
        launch(*object, *pieces[i], direction);
    }
}

void cFragmentManager::launch(cVorlashObject& object, const cFragmentPiece& piece, const zVec2f& direction) {
    const zVec2f origin = object.getPosition();
    zVec2f centre = piece.centre;
    // The centre is in the object's own coordinates; turning it by the object's angle gives the
    // world offset.
    centre.rotate(object.getAngle());
    const zVec2f spawn = origin + centre;

    auto* fragment = new cRigidFragment(new cFragmentRenderable(&piece));
    fragment->setTransform(spawn, object.getAngle());

    zVec2f outward = spawn - origin;
    outward.normaliseSafe();
    // The 2D cross product of direction and outward. Direction (1,0) with outward (0,1) gives 1,
    // so the spin is 4π radians per second.
    const float spin = direction.x * outward.y - direction.y * outward.x;
    const float speedFactor = MIN_SPEED_FACTOR + SPEED_FACTOR_SPREAD * randomUnit();
    zRigidBody2* body = fragment->getBody();
    // Example: outward (0,1), direction (1,0) and a factor of 1 give a velocity of (5,5).
    body->setLinearVelocity((outward * OUTWARD_SHARE + direction * DIRECTION_SHARE) * speedFactor);
    body->setAngularVelocity(spin * SPIN_SCALE);

    object.getLayer()->addObject(fragment);
    // Given back through releasePiece when the fragment ends.
    ++m_liveCount;
}

void cFragmentManager::releasePiece() { --m_liveCount; }
