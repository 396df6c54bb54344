#pragma once
// The boost gauge of the HUD: a round timer near the top of the screen that
// shows the latest boost's icon inside a lit sector. The sector starts as a
// full disc when the boost starts and shrinks towards twelve o'clock as the
// boost runs down; the gauge hides when that boost has run out. The HUD
// places it, and boost pickups fly to it.

#include "core/math/zVec2f.h"
#include "render/zMaterial.h"
#include "world2D/zRenderable2.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEventActivateBoost;
class zEventUpdate;
class zEventWorldInitialise;
class zMesh;
class zSprite;
struct zVertex2D;

class cArcingIcon : public zRenderable2 {
    Z_DECLARE_CLASS(cArcingIcon)
public:
    // Pixels across; the HUD doubles it at high resolution.
    static constexpr float ICON_SIZE = 68.0f;
    // Boost kinds 0-3 (speed, armour, cannon, multi); this one shows none.
    static constexpr int32_t NO_BOOST = 4;
    // The arc's rim points lie this far apart (10 degrees, divided in double
    // precision, so a full disc gives 35 points), at least two.
    static constexpr double ARC_STEP = 0.17453294;
    static constexpr int32_t MIN_RIM_POINTS = 2;
    // Room for a fan of 64 segments.
    static constexpr int32_t ARC_SEGMENTS = 64;
    static constexpr float ICON_SCALE = 0.75f;

    explicit cArcingIcon(float iconSize);
    ~cArcingIcon() override;

    // Rebuilds the lit sector for the fraction left.
    void rebuildArc();
    // The fan of the sector: the centre, then the rim points from twelve
    // o'clock turning counter-clockwise on screen over remaining x 2 pi.
    static void buildArc(float remaining, float radius, const zSprite* image, std::vector<zVertex2D>& vertices,
                         std::vector<uint16_t>& indices);

    void render(zGfx2D* gfx) override;

    float iconSize;
    zSprite* boostIcon = nullptr;  // not owned
    zSprite* timerBack = nullptr;  // not owned
    zSprite* timerFront = nullptr; // not owned
    int32_t boostKind = NO_BOOST;
    std::unique_ptr<zMesh> arcMesh;
    zMaterial arcMaterial;
    float remaining = 0.0f;

private:
    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onActivateBoost(cEventActivateBoost* event);

    float m_arcRadius = 0.0f;
};
