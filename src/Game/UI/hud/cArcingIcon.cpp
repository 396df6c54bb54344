/*
 * Draws a boost timer as stacked sprites with a lit triangle-fan sector between them. A boost
 * event stores the kind and the icon and shows the gauge. Each update reads the remaining fraction
 * from the player tank and rebuilds the fan, hiding the gauge once that fraction is used up or no
 * tank or valid kind exists. buildArc fills plain vectors, rebuildArc copies them into the
 * preallocated mesh, and render draws back, sector, scaled icon and front in that order.
 */
#include "Game/UI/hud/cArcingIcon.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/UI/hud/cHudResources.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "render/zSprite.h"
#include "render/zVertexFormat.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cArcingIcon, zRenderable2)

namespace {

constexpr uint32_t kArcTextureSlot = 0;
constexpr int32_t kStateOn = 1;
constexpr int32_t kStateOff = 0;
constexpr uint32_t kWhite = 0xffffffffu;

zSprite* redDisc() { return gHudResources ? gHudResources->timerRed : nullptr; }

} // namespace

// Mesh capacity for the largest fan: 65 vertices (the centre plus 64 rim points) and 3 x 64 + 3
// indices, above the 189 that 64 rim points use.
cArcingIcon::cArcingIcon(float iconSize)
    : iconSize(iconSize),
      arcMesh(new zMesh(getVertexFormat2D(), ARC_SEGMENTS + 1, 3 * ARC_SEGMENTS + 3)) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cArcingIcon, zEventUpdate>(this, &cArcingIcon::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cArcingIcon, zEventWorldInitialise>(this, &cArcingIcon::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cArcingIcon, cEventActivateBoost>(this, &cArcingIcon::onActivateBoost)));
    // Empty until the first rebuild, so render skips the sector until then.
    arcMesh->setVertexCount(0);
    arcMesh->setIndexCount(0);
    // Additive blending with no depth test or write brightens whatever the back sprite has already
    // drawn under the sector.
    arcMaterial.setBlendMode(BLEND_MODE_ADDITIVE);
    arcMaterial.setRenderState(RENDER_STATE_BLEND, kStateOn);
    arcMaterial.setRenderState(RENDER_STATE_DEPTH_TEST, kStateOff);
    arcMaterial.setRenderState(RENDER_STATE_DEPTH_WRITE, kStateOff);
}

cArcingIcon::~cArcingIcon() = default;

void cArcingIcon::onWorldInitialise(zEventWorldInitialise*) {
    if (gHudResources) {
        timerBack = gHudResources->timerBack;
        timerFront = gHudResources->timerFront;
    }
    const zSprite* red = redDisc();
    arcMaterial.setTexture(kArcTextureSlot, red ? red->getTexture() : nullptr);
    arcMaterial.setShader(gLevelResources ? gLevelResources->gfx2DShader : nullptr);
}

void cArcingIcon::onActivateBoost(cEventActivateBoost* event) {
    setVisible(true);
    boostKind = event->boostKind;
    // The icon changes only for a kind inside both the resource list and NO_BOOST; otherwise the
    // previous icon stays while boostKind still takes the new value.
    if (gHudResources && boostKind >= 0 && (size_t)boostKind < gHudResources->boostIcons.size() &&
        boostKind < NO_BOOST)
        boostIcon = gHudResources->boostIcons[(size_t)boostKind];
    rebuildArc();
}

void cArcingIcon::onUpdate(zEventUpdate*) {
    cVorlashObject* found = findPlayerTank();
    // Hiding here lasts until the next boost event, since only onActivateBoost shows the gauge
    // again.
    if (!found || boostKind < 0 || boostKind >= NO_BOOST) {
        setVisible(false);
        return;
    }
    const float fraction = static_cast<cPlayerTank*>(found)->getBoostRemaining(boostKind);
    if (fraction > 0.0f) {
        remaining = fraction;
        rebuildArc();
    } else {
        setVisible(false);
    }
}

void cArcingIcon::buildArc(float remaining, float radius, const zSprite* image, std::vector<zVertex2D>& vertices,
                           std::vector<uint16_t>& indices) {
    vertices.clear();
    indices.clear();
    const float originU = image ? image->getULeft() : 0.0f;
    const float originV = image ? image->getVTop() : 0.0f;
    const float sizeU = image ? image->getURight() - originU : 0.0f;
    const float sizeV = image ? image->getVBottom() - originV : 0.0f;
    const float sweep = remaining * Z_TWO_PI;
    // Half a boost: sweep pi divided by ARC_STEP is 17.99, truncated to 17 rim points and 16
    // triangles.
    int32_t points = (int32_t)((double)sweep / ARC_STEP);
    if (points < MIN_RIM_POINTS)
        points = MIN_RIM_POINTS;
    if (points > ARC_SEGMENTS)
        points = ARC_SEGMENTS;
    vertices.push_back({0.0f, 0.0f, kWhite, originU + sizeU * 0.5f, originV + sizeV * 0.5f});
    // A radius of 0 uses span 1, so the texture mapping never divides by zero.
    const float span = radius > 0.0f ? 2.0f * radius : 1.0f;
    for (int32_t k = 0; k < points; ++k) {
        // Rim point k lies at angle -sweep x k / (points - 1): k = 0 gives (0, -radius), straight
        // up on screen, and the last point lies at -sweep.
        const float angle = -sweep * (float)k / (float)(points - 1);
        const float x = radius * std::sin(angle);
        const float y = -radius * std::cos(angle);
        // Texture coordinates map the point's place in the 2r square around the centre onto the
        // sprite's UV rectangle, so the centre samples the sprite's middle.
        vertices.push_back(
            {x, y, kWhite, originU + sizeU * (x + radius) / span, originV + sizeV * (y + radius) / span});
        if (k > 0) {
            indices.push_back(0);
            // Rim point k is vertex k + 1, so this triangle joins rim points k - 1 and k to the
            // centre.
            indices.push_back((uint16_t)k);
            indices.push_back((uint16_t)(k + 1));
        }
    }
}

void cArcingIcon::rebuildArc() {
    const zSprite* red = redDisc();
    // The sector's radius is half the red disc's width; with no red disc the radius is 0 and every
    // texture coordinate is 0.
    m_arcRadius = red ? (float)red->getWidth() * 0.5f : 0.0f;
    std::vector<zVertex2D> vertices;
    std::vector<uint16_t> indices;
    buildArc(remaining, m_arcRadius, red, vertices, indices);
    if (indices.empty()) {
        arcMesh->setVertexCount(0);
        arcMesh->setIndexCount(0);
        return;
    }
    arcMesh->setVertexCount((int32_t)vertices.size());
    // Vertices are written straight into the mesh's vertex memory; at most 65 are written, since
    // buildArc caps the rim points at 64.
    std::copy(vertices.begin(), vertices.end(), reinterpret_cast<zVertex2D*>(arcMesh->getVertexData()));
    arcMesh->setIndices(indices);
}

void cArcingIcon::render(zGfx2D* gfx) {
    gfx->pushTransform();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->pushLayer();
    gfx->layer = getSortLayer();
    if (timerBack)
        gfx->drawSpriteAt(timerBack, 0.0f, 0.0f, ALIGN_CENTRE);
    if (arcMesh->getIndexCount() > 0)
        gfx->implDrawMesh(arcMesh.get(), &arcMaterial);
    if (boostIcon) {
        gfx->pushTransform();
        gfx->scale(ICON_SCALE, ICON_SCALE);
        gfx->drawSpriteAt(boostIcon, 0.0f, 0.0f, ALIGN_CENTRE);
        gfx->popTransform();
    }
    if (timerFront)
        gfx->drawSpriteAt(timerFront, 0.0f, 0.0f, ALIGN_CENTRE);
    gfx->popLayer();
    gfx->popTransform();
}
