#pragma once
// One ribbon of a flame: short-lived flame particles, newest (at the muzzle)
// first, drawn as a textured additive triangle strip through their points
// in world coordinates. Particles come in through addParticle and join the
// live list at the stream's next update, which ages, colours, widens and
// moves them; a dead particle is drawn once more and dropped the update
// after. The two lists serve as a double buffer. A cut shortens the stream
// where the flame touched something. Owned by its cFireStreamEffect.

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "render/zMaterial.h"
#include "world2D/zRenderable2.h"

#include <memory>
#include <vector>

class cVorlashObject;
class zEventUpdate;
class zMesh;
class zTexture;

struct FlameParticle {
    zVec2f position;
    zVec2f velocity;
    // Seconds left.
    float life = 0.0f;
    zRGBA colour{0, 0, 0, 0};
    float halfWidth = 0.0f;
    // Set on the update in which life reaches 0; dropped on the next.
    bool dead = false;
};

class cFireStream : public zRenderable2 {
    Z_DECLARE_CLASS(cFireStream)
public:
    static constexpr int32_t MAX_VERTICES = 512;
    static constexpr int32_t MAX_INDICES = 512;
    // The most points the mesh holds: 2 vertices and, between two, 6 indices each.
    static constexpr int32_t MAX_POINTS = 86;
    static constexpr int32_t DRAW_LAYER = 35;
    static constexpr float DEFAULT_LIFETIME = 0.5f;

    explicit cFireStream(float baseWidth);
    ~cFireStream() override;

    // A particle at the point with the velocity, born into the next update's list.
    void addParticle(const zVec2f& start, const zVec2f& velocity);
    // The red stream's test: casts a ray along each segment from the muzzle
    // outward in the ray group; the first segment that meets a game object
    // cuts the stream just past it and answers the object, the hit point and
    // normal, the cut index and whether the hit lies in the shape's weak sector.
    cVorlashObject* hitTest(int32_t rayGroup, zVec2f& point, int32_t& index, zVec2f& normal, bool& weakSpot);
    // Cuts the stream to that many particles at its next update.
    void requestCut(int32_t index);
    // The point and velocity of the particle that died at the stream's end
    // in the last update, reset to zero; false when there was none.
    bool takeEndPoint(zVec2f& point, zVec2f& velocity);
    // Either list holds a particle.
    bool isActive() const { return !m_particles->empty() || !m_incoming->empty(); }

    void setLifetime(float seconds) { m_lifetime = seconds; }
    void setScrollSpeed(float speed) { m_scrollSpeed = speed; }
    void setScrolling(bool on) { m_scrolling = on; }
    void setTexture(zTexture* texture);
    void setPulsing(bool on) { m_pulsing = on; }
    void addRampColour(const zRGBA& colour) { m_colourRamp.push_back(colour); }
    void addRampWidth(float halfWidth) { m_widthRamp.push_back(halfWidth); }

    void onUpdate(zEventUpdate* event);
    void render(zGfx2D* gfx) override;

    const std::vector<FlameParticle>& getParticles() const { return *m_particles; }
    const std::vector<FlameParticle>& getIncoming() const { return *m_incoming; }
    float getLifetime() const { return m_lifetime; }
    float getBaseWidth() const { return m_baseWidth; }
    float getScrollSpeed() const { return m_scrollSpeed; }
    float getScrollOffset() const { return m_scrollOffset; }
    int32_t getCutIndex() const { return m_cutIndex; }
    bool isCutPending() const { return m_cutPending; }
    bool isPulsing() const { return m_pulsing; }
    const std::vector<zRGBA>& getColourRamp() const { return m_colourRamp; }
    const std::vector<float>& getWidthRamp() const { return m_widthRamp; }
    const zMaterial& getMaterial() const { return m_material; }
    zMesh* getMesh() const { return m_mesh.get(); }

private:
    // The particle's colour and half-width at the share t of its life.
    void shade(FlameParticle& particle, float t, size_t count);
    // Writes the strip of the first count particles into the mesh.
    void buildMesh(int32_t count);

    std::vector<FlameParticle> m_listA;
    std::vector<FlameParticle> m_listB;
    std::vector<FlameParticle>* m_particles;
    std::vector<FlameParticle>* m_incoming;
    std::vector<zRGBA> m_colourRamp;
    std::vector<float> m_widthRamp;
    std::unique_ptr<zMesh> m_mesh;
    zMaterial m_material;
    float m_scrollOffset = 0.0f;
    float m_scrollSpeed;
    bool m_scrolling = true;
    float m_baseWidth;
    float m_lifetime = DEFAULT_LIFETIME;
    int32_t m_cutIndex = -1;
    bool m_cutPending = false;
    float m_pulseTime = 0.0f;
    float m_pulsePeriod = 1.0f;
    bool m_pulseLoops = true;
    bool m_pulsing = false;
    zVec2f m_endPoint;
    zVec2f m_endVelocity;
};
