/*
 * Counts the world's objects and components per class and draws them as two tables side by side.
 * draw calls drawTable for the objects, moves left by the objects table's width plus TABLE_GAP,
 * then draws the components table. Each drawTable call first recounts through count, which zeroes
 * every existing row and then walks the world, its layers and their objects. Rows stay in the maps
 * once seen, so a class that is gone keeps a row of zeros. A table's width is the widest ever
 * computed for it, so it never narrows from one draw to the next.
 */
#include "world2D/zWorld2DbgOverlay.h"

#include "core/zClass.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <vector>

namespace {

const zRGBA kWhite(255, 255, 255, 255);
const zRGBA kGreen(0, 255, 0, 255);
const zRGBA kObjectsTitle(100, 149, 237, 255);
const zRGBA kLayerComponentLetter(255, 127, 0, 255);
const zRGBA kWorldComponentLetter(220, 20, 60, 255);
const zRGBA kOtherLetter(100, 149, 237, 255);
// Sizes the count columns and the letter column.
const char16_t* const kCountSample = u"99999";
const char16_t* const kLetterSample = u"W";
const float kLetterColumnPadding = 2.0f;

// std::map's operator[] creates a zeroed row for a class not seen before, so the first sighting
// needs no special case; total always rises, active only for active owners.
void add(zWorld2DbgOverlay::CountMap& map, const zClass* record, bool active) {
    zWorld2DbgOverlay::Counts& counts = map[record];
    ++counts.total;
    if (active)
        ++counts.active;
}

// Each component counts under its own class and takes the activity passed in for its container.
void addComponents(zWorld2DbgOverlay::CountMap& map, const zComponentContainer& owner, bool active) {
    for (const zComponent* component : owner.getComponents())
        add(map, component->getClass(), active);
}

// Text placed by the flags at the point, in the colour.
void textAt(zGfx2D& gfx, float x, float y, uint32_t flags, const zRGBA& colour, const zString& text) {
    gfx.colour = colour;
    gfx.pushTransform();
    gfx.translate(x, y);
    gfx.drawTextAt(zVec2f(), flags, text);
    gfx.popTransform();
}

// Layer components are tested before world components; any other class gets the o marker in the
// third colour.
const zRGBA& letterColour(const zClass* record, const char16_t*& letter) {
    if (record->isA(zWorld2LayerComponent::getStaticClass())) {
        letter = u"L";
        return kLayerComponentLetter;
    }
    if (record->isA(zWorld2Component::getStaticClass())) {
        letter = u"w";
        return kWorldComponentLetter;
    }
    letter = u"o";
    return kOtherLetter;
}

} // namespace

// Rows are zeroed in place, not erased, so classes seen before keep a row; with no world the table
// shows only those zeroed rows.
void zWorld2DbgOverlay::count(Kind kind) {
    CountMap& map = kind == KIND_OBJECTS ? m_objectCounts : m_componentCounts;
    for (auto& entry : map)
        entry.second = Counts();
    if (!m_world)
        return;
    // The world's and each layer's own components always count as active; an object's components
    // count as active only while the object is.
    if (kind == KIND_COMPONENTS)
        addComponents(map, *m_world, true);
    for (zWorld2Layer* layer : m_world->getLayers()) {
        if (kind == KIND_OBJECTS) {
            // One count per object under its class; an inactive object adds to total only.
            layer->forEachObject([&map](zWorld2Obj* object) { add(map, object->getClass(), object->isActive()); });
        } else {
            addComponents(map, *layer, true);
            layer->forEachObject([&map](zWorld2Obj* object) { addComponents(map, *object, object->isActive()); });
        }
    }
}

float zWorld2DbgOverlay::drawTable(zGfx2D& gfx, uint32_t flags, Kind kind) {
    count(kind);
    const CountMap& map = kind == KIND_OBJECTS ? m_objectCounts : m_componentCounts;
    float& storedWidth = kind == KIND_OBJECTS ? m_objectsTableWidth : m_componentsTableWidth;

    // The map is ordered by pointer, so class names are sorted separately for display; the sums
    // feed the last row.
    std::vector<const zClass*> classes;
    Counts sum;
    float widestName = 0.0f;
    for (const auto& entry : map) {
        classes.push_back(entry.first);
        sum.total += entry.second.total;
        sum.active += entry.second.active;
        widestName = std::max(widestName, (float)textWidth(gfx, entry.first->getName()));
    }
    std::sort(classes.begin(), classes.end(),
              [](const zClass* a, const zClass* b) { return a->getName() < b->getName(); });

    // For example, with a cell height of 15 and 3 classes: r = 16, hh = 18, rows = 4 (the classes
    // plus the sum row) and H = 16 * 4 + 18 + 1 = 83.
    const float w9 = (float)textWidth(gfx, kCountSample);
    const float r = (float)(cellHeight(gfx) + 1);
    const float hh = r + 2.0f;
    const size_t rows = classes.size() + 1;
    const float H = r * (float)rows + hh + 1.0f;
    const float L = (float)textWidth(gfx, kLetterSample) + kLetterColumnPadding;
    // A stored width of 200 with a computed 180 still draws at 200 and keeps 200 stored.
    const float W = std::max(2.0f * w9 + widestName + L, storedWidth);
    storedWidth = W;

    gfx.pushTransform();
    const zVec2f offset = alignmentOffset(flags, W, H);
    gfx.translate(offset.x, offset.y);
    drawTableBackground(gfx, W, hh, r, rows);
    gfx.colour = kWhite;
    // Frame lines: left, top and right edges, the line under the header, and the bottom.
    gfx.drawLine(0.0f, 0.0f, 0.0f, H);
    gfx.drawLine(0.0f, 0.0f, W, 0.0f);
    gfx.drawLine(W, 0.0f, W, H);
    gfx.drawLine(0.0f, hh, W, hh);
    gfx.drawLine(0.0f, H, W, H);

    // The one-pixel shift keeps the title off the left frame line.
    gfx.translate(1.0f, 0.0f);
    gfx.colour = kind == KIND_OBJECTS ? kObjectsTitle : kGreen;
    gfx.drawTextAt(zVec2f(), ALIGN_LEFT_TOP, kind == KIND_OBJECTS ? u"Objects" : u"Components");
    textAt(gfx, W - 2.0f, 0.0f, ALIGN_RIGHT | ALIGN_TOP, kWhite, u"Count");

    // Rows start under the header; the inner push lets each row move down by r and be undone at
    // once after the sum row.
    gfx.translate(0.0f, hh);
    gfx.pushTransform();
    const uint32_t countAlign = ALIGN_RIGHT | ALIGN_TOP;
    for (const zClass* record : classes) {
        const Counts& counts = map.at(record);
        const char16_t* letter = nullptr;
        const zRGBA& colour = letterColour(record, letter);
        // From the left: marker letter, class name at L, then the active count right-aligned one
        // count column left of the total, which sits against the right edge.
        textAt(gfx, 1.0f, 0.0f, ALIGN_LEFT_TOP, colour, letter);
        textAt(gfx, L, 0.0f, ALIGN_LEFT_TOP, kWhite, record->getName());
        textAt(gfx, W - 2.0f, 0.0f, countAlign, kWhite, formatString(u"%d", counts.total));
        textAt(gfx, W - 2.0f - w9, 0.0f, countAlign, kGreen, formatString(u"%d", counts.active));
        gfx.translate(0.0f, r);
    }
    // After the loop the origin is one row below the last class, where the sums go with no name.
    textAt(gfx, W - 2.0f, 0.0f, countAlign, kWhite, formatString(u"%d", sum.total));
    textAt(gfx, W - 2.0f - w9, 0.0f, countAlign, kGreen, formatString(u"%d", sum.active));
    gfx.popTransform();
    // Pops the row origin, then the alignment offset, and leaves the colour white.
    gfx.popTransform();
    gfx.colour = kWhite;
    return H;
}

float zWorld2DbgOverlay::draw(zGfx2D& gfx, uint32_t flags) {
    const float objectsHeight = drawTable(gfx, flags, KIND_OBJECTS);
    // This shift is never popped: the components table lands left of the objects table by the
    // width just stored plus the gap, and the shift stays on gfx for the caller. The result is the
    // taller table's height.
    gfx.translate(-m_objectsTableWidth - TABLE_GAP, 0.0f);
    const float componentsHeight = drawTable(gfx, flags, KIND_COMPONENTS);
    return componentsHeight > objectsHeight ? componentsHeight : objectsHeight;
}
