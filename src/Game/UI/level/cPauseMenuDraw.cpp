// The pause screen's objective lines, their layout and its drawing: map and
// fog, title and headings, the lines, and the markers on the map.

#include "Game/UI/level/cPauseMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Level/cObjective.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

// HEADING_COLOUR holds the same values as ObjectiveLine::CURRENT_COLOUR, so the headings, title
// and current objective's line share one colour.
const char16_t* const cPauseMenu::MAIN_HEADING = u"MAIN OBJECTIVES:";
const char16_t* const cPauseMenu::SECONDARY_HEADING = u"SECONDARY OBJECTIVES:";
const zRGBA cPauseMenu::HEADING_COLOUR(181, 24, 12, 255);
const zRGBA cPauseMenu::ObjectiveLine::OPEN_COLOUR(47, 46, 38, 255);
const zRGBA cPauseMenu::ObjectiveLine::CURRENT_COLOUR(181, 24, 12, 255);

namespace {

// The finished style's green, before it is brightened.
const zRGBA kFinishedBase(42, 89, 43, 255);

// Both fonts are null when gCommonResources is not set. layOutLines then takes zero line heights,
// render skips the title and headings, and refreshObjectives hands the null list font to each
// entry.
zFont* listFont() { return gCommonResources ? gCommonResources->fontTypewriter18 : nullptr; }
zFont* headingFont() { return gCommonResources ? gCommonResources->fontBold48 : nullptr; }

// A line whose objective has been destroyed counts as non-optional, so it sorts with the main
// lines. drawLines never draws it.
bool isOptional(const cPauseMenu::ObjectiveLine& line) {
    const cObjective* objective = line.getObjective();
    return objective && objective->optional;
}

// The glow the objective puts on its targets marks them.
bool carriesGlow(const zWorld2Obj& object) {
    // Only world objects holding a cScrollingGlowRenderable component get a marker.
    return object.findComponent(cScrollingGlowRenderable::getStaticClass()) != nullptr;
}

// Every edge is inclusive, so a point lying exactly on the map's border counts as inside.
bool inside(const zVec2f& point, const zAABB2f& rect) {
    return point.x >= rect.minX && point.x <= rect.maxX && point.y >= rect.minY && point.y <= rect.maxY;
}

} // namespace

// ---- Lines --------------------------------------------------------------------

cPauseMenu::ObjectiveLine::ObjectiveLine(cPauseMenu* owner, cObjective* bound) : objective(bound), menu(owner) {
    entry.setObjective(bound);
    // The entry takes its three style colours in the order open, current, finished.
    entry.styleColours = {OPEN_COLOUR, CURRENT_COLOUR, kFinishedBase.brighter()};
}

// The weak reference turns null once the objective is gone. The cast relies on the constructor
// being the only place that fills it, always from a cObjective.
cObjective* cPauseMenu::ObjectiveLine::getObjective() const { return static_cast<cObjective*>(objective.get()); }

void cPauseMenu::refreshObjectives() {
    // The lines are laid out once the screen gives the list its box.
    if (objectivesRect.maxY <= objectivesRect.minY)
        return;
    // The stable partition puts every main line before every optional line and keeps activation
    // order within each group. layOutLines relies on this to find a single point where the
    // secondary heading starts.
    std::stable_partition(lines.begin(), lines.end(),
                          [](const std::unique_ptr<ObjectiveLine>& line) { return !isOptional(*line); });
    const int32_t listWidth = (int32_t)(objectivesRect.maxX - objectivesRect.minX);
    const int32_t listHeight = (int32_t)(objectivesRect.maxY - objectivesRect.minY);
    for (const auto& line : lines) {
        // A line whose objective is gone keeps its old text and size. layOutLines still places it
        // and reserves its height.
        if (!line->getObjective())
            continue;
        cObjectiveEntry& entry = line->entry;
        // This first pass lets a description use the whole box. layOutLines then trims each
        // description to what is actually left.
        entry.description.setMaxWidth(listWidth);
        entry.description.setMaxHeight(listHeight);
        entry.setFont(listFont());
        entry.textMode = cObjectiveEntry::TEXT_LONG;
        entry.showCounter = true;
        entry.updateText();
        entry.snapColour();
    }
    layOutLines();
}

// With lineHeight 20, gap = 15 and headingStep = 30, both truncated to whole pixels. The main
// heading sits half a heading line below the box top, and the first line sits headingStep below
// that.
void cPauseMenu::layOutLines() {
    const float x = objectivesRect.minX;
    const int32_t listWidth = (int32_t)(objectivesRect.maxX - objectivesRect.minX);
    const int32_t headingLineHeight = headingFont() ? headingFont()->getLineHeight() : 0;
    const int32_t textLineHeight = listFont() ? listFont()->getLineHeight() : 0;
    const int32_t L = lineHeight;
    const float gap = (float)(int32_t)(0.75f * (float)L);
    const float headingStep = (float)(int32_t)(1.5f * (float)L);
    const auto startsSecondary = [&](size_t i) { return isOptional(*lines[i]) && (i == 0 || !isOptional(*lines[i - 1])); };

    // Each line keeps room below it for the lines after it: their rows, one
    // line of text, and the secondary heading.
    std::vector<float> roomAfter(lines.size() + 1, 0.0f);
    // roomAfter is a suffix sum built from the end, with roomAfter[size] = 0. The i-- > 0 form
    // also handles an empty list.
    for (size_t i = lines.size(); i-- > 0;) {
        float room = (float)(lines[i]->entry.getRowsHeight() + textLineHeight) + gap;
        // The line that opens the secondary block also reserves the blank line and the heading
        // step placed above it.
        if (startsSecondary(i))
            room += (float)L + headingStep;
        roomAfter[i] = roomAfter[i + 1] + room;
    }

    float y = objectivesRect.minY + (float)(int32_t)(0.5f * (float)headingLineHeight);
    mainHeadingPos = zVec2f(x, y);
    y += headingStep;
    for (size_t i = 0; i < lines.size(); ++i) {
        ObjectiveLine& line = *lines[i];
        if (startsSecondary(i)) {
            y += (float)L;
            secondaryHeadingPos = zVec2f(x, y);
            y += headingStep;
        }
        cObjectiveEntry& entry = line.entry;
        if (line.getObjective()) {
            // The description gets what is left of the list's box.
            const float room = objectivesRect.maxY - y - roomAfter[i + 1] - (float)entry.getRowsHeight();
            entry.description.setMaxHeight(std::max((int32_t)room, 0));
            entry.updateText();
        }
        line.x = x;
        line.y = y;
        // entry.height is measured after the updateText above, so the clickable area matches what
        // is drawn. A dead line keeps its last measured height.
        line.rect = zAABB2f(x, y, x + (float)listWidth, y + (float)entry.height);
        y += (float)entry.height + gap;
    }
}

// ---- Drawing ------------------------------------------------------------------

zVec2f cPauseMenu::mapPoint(const zVec2f& world, const zAABB2f& layerBounds) const {
    // The mapping is linear. With bounds x 0..1000, mapRect x 100..300 and world x 250, the result
    // is 100 + 0.25 × 200 = 150. Empty or inverted bounds give the map's top-left corner.
    const float boundsWidth = layerBounds.maxX - layerBounds.minX;
    const float boundsHeight = layerBounds.maxY - layerBounds.minY;
    if (boundsWidth <= 0.0f || boundsHeight <= 0.0f)
        return zVec2f(mapRect.minX, mapRect.minY);
    return zVec2f(mapRect.minX + (world.x - layerBounds.minX) / boundsWidth * (mapRect.maxX - mapRect.minX),
                  mapRect.minY + (world.y - layerBounds.minY) / boundsHeight * (mapRect.maxY - mapRect.minY));
}

void cPauseMenu::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    // The blend mode and font are saved here and restored explicitly after the final popState.
    const int32_t blendMode = gfx->getBlendMode();
    zFont* const previousFont = gfx->getFont();
    gfx->pushState();
    // Everything drawn below is tinted by the menu's own colour and offset by the menu's position.
    gfx->colour = zRGBA::modulate(gfx->colour, getColour());
    gfx->layer = getSortLayer();
    gfx->translate(getOffset().x, getOffset().y);

    // shownMesh is asked for every frame, but it rebuilds indices only after a clear changed a
    // vertex. Nothing is drawn once every triangle is clear.
    zMesh* fogMesh = fog ? fog->shownMesh() : nullptr;
    if (fogMesh && fogMesh->getIndexCount() > 0) {
        gfx->pushTransform();
        // Fog vertices start at (0, 0) in map pixels, so the mesh is shifted to the map's corner.
        gfx->translate(mapRect.minX, mapRect.minY);
        fog->material.setShader(gLevelResources ? gLevelResources->colourShader : nullptr);
        gfx->implDrawMesh(fogMesh, &fog->material);
        gfx->popTransform();
    }

    gfx->setBlendMode(BLEND_MODE_ALPHA);
    if (zFont* font = headingFont()) {
        gfx->setFont(font);
        gfx->pushState();
        gfx->colour = zRGBA::modulate(gfx->colour, HEADING_COLOUR);
        // The title gets its own transform push, so that the heading translation that follows
        // starts again from the menu's origin.
        gfx->pushTransform();
        gfx->translate(m_titlePos.x, m_titlePos.y);
        gfx->scale(TITLE_SCALE, TITLE_SCALE);
        gfx->drawText(ALIGN_CENTRE, title);
        gfx->popTransform();
        gfx->translate(mainHeadingPos.x, mainHeadingPos.y);
        gfx->scale(HEADING_SCALE, HEADING_SCALE);
        gfx->drawText(ALIGN_LEFT, MAIN_HEADING);
        gfx->popState();
    }
    drawLines(*gfx, false);
    const bool anyOptional =
        std::any_of(lines.begin(), lines.end(), [](const std::unique_ptr<ObjectiveLine>& l) { return isOptional(*l); });
    // The secondary heading and optional lines are drawn only when some line is optional.
    // Otherwise secondaryHeadingPos may be stale from an earlier layout.
    if (anyOptional) {
        if (zFont* font = headingFont()) {
            gfx->setFont(font);
            gfx->pushState();
            gfx->colour = zRGBA::modulate(gfx->colour, HEADING_COLOUR);
            gfx->translate(secondaryHeadingPos.x, secondaryHeadingPos.y);
            gfx->scale(HEADING_SCALE, HEADING_SCALE);
            gfx->drawText(ALIGN_LEFT, SECONDARY_HEADING);
            gfx->popState();
        }
        drawLines(*gfx, true);
    }
    drawMarkers(*gfx);

    gfx->popState();
    gfx->setFont(previousFont);
    gfx->setBlendMode(blendMode);
}

// Each entry draws at its own origin, so it is shifted to the position layOutLines gave it.
void cPauseMenu::drawLines(zGfx2D& gfx, bool optional) const {
    for (const auto& line : lines) {
        if (!line->getObjective() || isOptional(*line) != optional)
            continue;
        gfx.pushTransform();
        gfx.translate(line->x, line->y);
        line->entry.draw(&gfx);
        gfx.popTransform();
    }
}

void cPauseMenu::drawMarkers(zGfx2D& gfx) const {
    if (marker && gCurrentObjective) {
        for (const auto& target : gCurrentObjective->targets) {
            cVorlashObject* object = target.get();
            if (!object)
                continue;
            std::vector<zWorld2Obj*> marked;
            bool clipped = false;
            // A convoy target is expanded to its living vehicles. Only these are clipped to the
            // map; other targets are drawn wherever mapPoint puts them.
            if (const cConvoyManager* convoy = asConvoy(object)) {
                convoy->collectLivingVehicles(marked);
                clipped = true;
            } else {
                marked.push_back(object);
            }
            for (const zWorld2Obj* shown : marked) {
                const zWorld2Layer* layer = shown->getLayer();
                if (!layer || !carriesGlow(*shown))
                    continue;
                const zVec2f at = mapPoint(shown->getPosition(), layer->getBoundsRect());
                if (clipped && !inside(at, mapRect))
                    continue;
                gfx.pushTransform();
                gfx.translate(at.x, at.y);
                // The marker scene draws through its child controllers at the translated point.
                marker->notifyChildControllersWithValue(&gfx);
                gfx.popTransform();
            }
        }
    }
    // No tank, or a tank outside any layer, means no player marker. This marker is rotated to the
    // tank's heading.
    const cVorlashObject* tank = findPlayerTank();
    const zWorld2Layer* tankLayer = tank ? tank->getLayer() : nullptr;
    if (playerMarker && tankLayer) {
        const zVec2f at = mapPoint(tank->getPosition(), tankLayer->getBoundsRect());
        gfx.pushTransform();
        gfx.translate(at.x, at.y);
        gfx.rotate(tank->getAngle());
        playerMarker->notifyChildControllersWithValue(&gfx);
        gfx.popTransform();
    }
}
