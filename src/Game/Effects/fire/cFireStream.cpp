/*
 * Keeps one flame ribbon as a list of particles ordered newest first and draws it as a textured
 * triangle strip. Two vectors act as a double buffer: addParticle and onUpdate both append to the
 * incoming list, then onUpdate swaps the pointers, so a new particle lands at the front ahead of
 * the survivors. hitTest cuts the live list at once and leaves a cut index that render uses, while
 * requestCut trims the list at the next onUpdate. takeEndPoint hands out the end position that
 * onUpdate recorded.
 */
#include "Game/Effects/fire/cFireStream.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zParticle.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "render/zVertexFormat.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsRayCast2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cFireStream, zRenderable2)
Z_REGISTER_CLASS(cFireStream, nullptr);

namespace {

constexpr size_t kReserved = 5;
constexpr float kUnbounded = 1.7014117e38f;
// The end point is kept only while the stream holds more than this many particles.
constexpr size_t kShortStream = 4;
constexpr float kLowestScroll = 2.0f;
constexpr float kScrollSpread = 2.0f;
constexpr int32_t kBlendingOn = 1;
// Each segment of the strip: two triangles over the point pairs j and j + 2.
constexpr int32_t kIndicesPerSegment = 6;

} // namespace

// A starts as the live list and B as the incoming one. The mesh is allocated once at full size and
// rewritten on each render. The scroll speed is kLowestScroll plus randomFloat(kScrollSpread),
// which gives each stream its own rate.
cFireStream::cFireStream(float baseWidth)
    : m_particles(&m_listA), m_incoming(&m_listB),
      m_mesh(new zMesh(getVertexFormat2D(), MAX_VERTICES, MAX_INDICES)),
      m_scrollSpeed(kLowestScroll + randomFloat(kScrollSpread)), m_baseWidth(baseWidth) {
    m_listA.reserve(kReserved);
    m_listB.reserve(kReserved);
    setWorldSpace(true);
    // The local rect spans ±kUnbounded on both axes, so it covers any world-space point the
    // particles reach.
    setLocalRect(zAABB2f(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded));
    if (gLevelResources && gLevelResources->gfx2DShader)
        m_material.setShader(gLevelResources->gfx2DShader);
    m_material.setBlendMode(BLEND_MODE_ADDITIVE);
    m_material.setRenderState(RENDER_STATE_BLEND, kBlendingOn);
    registerEventHandler(addEventHandler(new zEventHandlerT<cFireStream, zEventUpdate>(this, &cFireStream::onUpdate)));
}

cFireStream::~cFireStream() = default;

void cFireStream::setTexture(zTexture* texture) { m_material.setTexture(0, texture); }

void cFireStream::addParticle(const zVec2f& start, const zVec2f& velocity) {
    FlameParticle particle;
    particle.position = start;
    particle.velocity = velocity;
    particle.life = m_lifetime;
    // Without a colour ramp the particle takes the object's colour; with one it takes the ramp's
    // first entry. Its width is likewise the width ramp's first entry or the base width.
    particle.colour = m_colourRamp.empty() ? getColour() : sampleColourRamp(m_colourRamp, 0.0f);
    particle.halfWidth = m_widthRamp.empty() ? m_baseWidth : sampleFloatRamp(m_widthRamp, 0.0f);
    // The particle goes into the incoming list, not the live one. It is not aged on this update,
    // and after the next swap it sits at index 0, because onUpdate appends the survivors behind
    // it.
    m_incoming->push_back(particle);
}

void cFireStream::shade(FlameParticle& particle, float t, size_t count) {
    if (!m_colourRamp.empty())
        particle.colour = sampleColourRamp(m_colourRamp, t);
    if (m_widthRamp.empty())
        return;
    particle.halfWidth = sampleFloatRamp(m_widthRamp, t);
    if (!m_pulsing)
        return;
    // The factor lies between 0.85 and 0.95. pulseTime advances by 1/count for each shaded
    // particle, so one update over a full list moves it by about one period and spreads the phases
    // along the ribbon: with count 4 they are 0, 0.25, 0.5 and 0.75.
    particle.halfWidth *= 0.9f + 0.05f * std::sin(Z_TWO_PI * m_pulseTime / m_pulsePeriod);
    if (m_pulsePeriod > m_pulseTime) {
        m_pulseTime += 1.0f / (float)count;
        if (m_pulseTime >= m_pulsePeriod)
            m_pulseTime = m_pulseLoops ? m_pulseTime - m_pulsePeriod : m_pulsePeriod;
    }
}

void cFireStream::onUpdate(zEventUpdate* event) {
    const float dt = event->timeStep;
    if (m_scrolling) {
        // Example: offset 0.1, dt 0.05 and speed 3 give -0.05, which wraps to 0.95.
        m_scrollOffset -= dt * m_scrollSpeed;
        if (m_scrollOffset < 0.0f)
            m_scrollOffset += 1.0f;
    }
    // The count is taken before the loop and is also passed to shade as the pulse step divisor.
    const size_t count = m_particles->size();
    bool endRecorded = false;
    for (FlameParticle& particle : *m_particles) {
        // Dead particles age too, but they are never copied, so they drop out at this swap.
        particle.life -= dt;
        if (!particle.dead) {
            // A particle that dies now is clamped to 0, shaded at t = 1, moved and copied once
            // more, so it is drawn one last time.
            if (particle.life <= 0.0f) {
                particle.life = 0.0f;
                particle.dead = true;
            }
            shade(particle, 1.0f - particle.life / m_lifetime, count);
            particle.position += particle.velocity * dt;
            m_incoming->push_back(particle);
        }
        // Records the first dead particle in list order, which is the newest of the dead. With
        // four particles or fewer nothing is recorded, and any earlier end point stays until it is
        // taken.
        if (!endRecorded && count > kShortStream && particle.dead) {
            m_endPoint = particle.position;
            m_endVelocity = particle.velocity;
            endRecorded = true;
        }
    }
    if (m_cutPending) {
        // A cut never lengthens the stream with empty particles.
        m_incoming->resize(std::min(m_incoming->size(), (size_t)std::max(m_cutIndex, 0)));
        m_cutPending = false;
    }
    std::swap(m_particles, m_incoming);
    m_incoming->clear();
}

void cFireStream::requestCut(int32_t index) {
    m_cutIndex = index;
    m_cutPending = true;
    // Clearing the end point keeps the effect from showing a tip burst for a cut stream.
    m_endPoint = zVec2f();
    m_endVelocity = zVec2f();
}

bool cFireStream::takeEndPoint(zVec2f& point, zVec2f& velocity) {
    point = m_endPoint;
    velocity = m_endVelocity;
    m_endPoint = zVec2f();
    m_endVelocity = zVec2f();
    // The zero vector doubles as "none", so both fields are emptied once they are read.
    return point != zVec2f();
}

cVorlashObject* cFireStream::hitTest(int32_t rayGroup, zVec2f& point, int32_t& index, zVec2f& normal,
                                     bool& weakSpot) {
    // A miss leaves both index and m_cutIndex at -1.
    m_cutIndex = -1;
    index = -1;
    zWorld2Obj* effect = getWorldObj();
    zWorld2Layer* layer = effect ? effect->getLayer() : nullptr;
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    std::vector<FlameParticle>& particles = *m_particles;
    if (!physics)
        return nullptr;
    for (size_t i = 0; i + 1 < particles.size(); ++i) {
        const zVec2f from = particles[i].position, to = particles[i + 1].position;
        // Coincident points would give a zero-length ray, so they are skipped.
        if (from == to)
            continue;
        zPhysicsRayCast2 ray;
        ray.physics = physics;
        ray.group = rayGroup;
        if (!ray.castExcluding(from, to) || !ray.hitShape)
            continue;
        zRigidBody2* body = ray.hitShape->getBody();
        cVorlashObject* touched = castToVorlashObject(body ? body->getWorldObj() : nullptr);
        // A shape whose body has no cVorlashObject is passed over, and the search goes on to the
        // next segment.
        if (!touched)
            continue;
        // Example: a hit on the segment from point 2 to point 3 sets the cut index to 3 and keeps
        // points 0 to 3. render then leaves out point 3, so the strip ends at point 2.
        m_cutIndex = (int32_t)i + 1;
        particles.resize(i + 2);
        m_endPoint = zVec2f();
        m_endVelocity = zVec2f();
        point = ray.hitPoint;
        normal = ray.hitNormal;
        // The direction into the surface, the reversed normal, is tested against the body's sector
        // for the shape's tag.
        weakSpot = isDirectionInSector(-ray.hitNormal, body, ray.hitShape->tag);
        index = m_cutIndex;
        return touched;
    }
    return nullptr;
}

// count must be at least 2 and no more than the list holds, since points 0, 1 and count - 1 are
// read.
void cFireStream::buildMesh(int32_t count) {
    const std::vector<FlameParticle>& particles = *m_particles;
    zVertex2D* vertices = reinterpret_cast<zVertex2D*>(m_mesh->getVertexData());
    uint16_t* indices = m_mesh->getIndexData();
    const float length = (particles[0].position - particles[(size_t)count - 1].position).length();
    // v steps by a fifth of the average spacing: a length of 10 over 20 points gives a step of
    // 0.1, so v runs from the offset to offset + 1.9.
    const float step = length / (float)count / 5.0f;
    for (int32_t i = 0; i < count; ++i) {
        const FlameParticle& particle = particles[(size_t)i];
        const zVec2f along = i == 0 ? particles[1].position - particles[0].position
                                    : particle.position - particles[(size_t)i - 1].position;
        zVec2f across(-along.y, along.x);
        // Coincident points leave across at zero, and both vertices then sit on the point.
        if (!across.normaliseSafe())
            across = zVec2f();
        zRGBA colour = m_colourRamp.empty() ? getColour() : particle.colour;
        // Both ends are made fully clear, so the strip fades out at the muzzle and at the tip.
        if (i == 0 || i == count - 1)
            colour.a = 0;
        const uint32_t packed = colour.toPacked();
        const float v = m_scrollOffset + (float)i * step;
        const zVec2f left = particle.position + across * particle.halfWidth;
        const zVec2f right = particle.position - across * particle.halfWidth;
        vertices[2 * i] = {left.x, left.y, packed, 0.0f, v};
        vertices[2 * i + 1] = {right.x, right.y, packed, 1.0f, v};
    }
    for (int32_t k = 0; k + 1 < count; ++k) {
        const uint16_t j = (uint16_t)(2 * k);
        // Segment k joins vertices 2k to 2k+3; for k = 0 the triangles are 0,1,2 and 1,3,2.
        const uint16_t quad[kIndicesPerSegment] = {j, (uint16_t)(j + 1), (uint16_t)(j + 2),
                                                   (uint16_t)(j + 1), (uint16_t)(j + 3), (uint16_t)(j + 2)};
        std::copy(quad, quad + kIndicesPerSegment, indices + kIndicesPerSegment * k);
    }
    m_mesh->setVertexCount(2 * count);
    m_mesh->setIndexCount(kIndicesPerSegment * (count - 1));
}

void cFireStream::render(zGfx2D* gfx) {
    int32_t count = (int32_t)m_particles->size();
    // A cut index left by hitTest drops the point past the hit, and the index is cleared here.
    if (m_cutIndex != -1) {
        m_cutIndex = -1;
        --count;
    }
    // The newest points that fit the mesh.
    count = std::min(count, MAX_POINTS);
    // Fewer than two points form no segment, so the mesh is emptied and nothing is drawn.
    if (count < 2) {
        m_mesh->setVertexCount(0);
        m_mesh->setIndexCount(0);
        return;
    }
    buildMesh(count);
    // Transform, colour and layer are saved and restored around the draw, so DRAW_LAYER does not
    // carry over to later drawing.
    gfx->pushTransform();
    gfx->pushColour();
    gfx->pushLayer();
    gfx->layer = DRAW_LAYER;
    gfx->implDrawMesh(m_mesh.get(), &m_material);
    gfx->popLayer();
    gfx->popColour();
    gfx->popTransform();
}
