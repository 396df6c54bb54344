/*
 * Runs the in-game debug menu. The constructor installs this object as the debug host, creates a
 * 2D batcher when the host has a renderer, builds the page tree, and adds the four built-in
 * overlays. On each fixed step, update merges mouse, touch slot 0 and key 1 into one pointer and
 * routes it to the texture browser, the open page, or the activate button that opens the menu.
 * render draws the enabled overlays stacked down the right edge, then the browser or the current
 * page under the inverse display scale, and restores the renderer's scissor and viewport.
 * m_overlays owns every listed overlay, and m_builtInOverlays holds the same built-in pointers by
 * slot.
 */
#include "debug/zDbgScreen.h"

#include "debug/zDbgOverlays.h"
#include "debug/zDbgProfileScreen.h"
#include "debug/zDbgScreenHost.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "gfx2d/debug/zDbgOverlay.h"
#include "gfx2d/debug/zDbgPage.h"
#include "gfx2d/debug/zDbgTextMulti.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"

#include <algorithm>

namespace {

// Touch slot 0 and engine key code 1 (the left mouse button) drive the menu.
const int32_t kPointerSlot = 0;
const int32_t kLeftMouseKey = 1;

enum Corner : uint32_t { CORNER_TOP_LEFT, CORNER_TOP_RIGHT, CORNER_BOTTOM_RIGHT, CORNER_BOTTOM_LEFT };

// A non-positive scale is treated as 1, so the transform never divides by zero or flips.
float inverseScale(float scale) {
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

} // namespace

zDbgScreen::zDbgScreen(zFont* font, zDbgScreenHost& host) : m_host(host) {
    zDbgHost::setFont(font);
    install(this);
    if (zRenderer* renderer = m_host.getRenderer()) {
        // Without a renderer m_gfx stays null, and render returns early every frame.
        m_gfx.reset(new zGfx2D(renderer, MAX_VERTICES, MAX_INDICES));
        m_gfx->setFont(font);
    }
    // Pages are built before the overlays because the log overlay takes m_logText, which
    // buildPages creates.
    buildPages();
    setBuiltInOverlay(OVERLAY_FPS, new zDbgOverlayFPS(m_host));
    setBuiltInOverlay(OVERLAY_PROFILE, new zDbgProfileScreen());
    setBuiltInOverlay(OVERLAY_LOG, new zDbgLogOverlay(m_logText, m_host));
    setBuiltInOverlay(OVERLAY_RENDER_STATS, new zDbgRenderStatsOverlay(m_host));
}

void zDbgScreen::buildPages() {
    m_rootPage.reset(new zDbgPage());
    m_rootPage->setName(u"Back");
    m_currentPage = m_rootPage.get();

    zDbgPage* system = m_rootPage->addChildPage(new zDbgPage(u"System"));
    system->add(new zDbgToggleButtonMethod<zDbgScreen>(u"Toggle FPS", this, &zDbgScreen::setFpsEnabled));
    system->add(new zDbgToggleButtonMethod<zDbgScreen>(u"Toggle Profile", this, &zDbgScreen::setProfileEnabled));
    system->add(new zDbgToggleButtonMethod<zDbgScreen>(u"Toggle Log", this, &zDbgScreen::setLogEnabled));
    system->add(new zDbgToggleButtonMethod<zDbgScreen>(u"Toggle Render Stats", this,
                                                       &zDbgScreen::setRenderStatsEnabled));
    zDbgPage* info = system->addChildPage(new zDbgPage(u"System Info"));
    system->add(new zDbgButtonMethod<zDbgScreen>(u"Textures", this, &zDbgScreen::showTextures));

    info->add(new zDbgFunc<zString>(u"Mem - ", &zDbgScreen::getMemoryText));
    info->add(new zDbgMethod<zDbgScreen, uint32_t>(u"Tris Drawn: ", this, &zDbgScreen::getTrisDrawn));
    // Kept here as a raw pointer; the info page it is added to owns it.
    m_logText = new zDbgTextMulti(LOG_VISIBLE_LINES);
    info->add(m_logText);
}

// Overlays are deleted first. The pressed element and current page are cleared because they point
// into the page tree that is released next.
zDbgScreen::~zDbgScreen() {
    for (zDbgOverlay* overlay : m_overlays)
        delete overlay;
    m_overlays.clear();
    m_pressedElement = nullptr;
    m_rootPage.reset();
    m_currentPage = nullptr;
    m_gfx.reset();
    m_browserSelection.release();
    // Uninstalls only if this screen is still the installed host, so a newer screen stays
    // attached.
    if (getInstance() == this) {
        install(nullptr);
        zDbgHost::setFont(nullptr);
    }
}

zString zDbgScreen::getMemoryText() {
    return formatString(u"Audio: %dkb Tex: %dkb", 0, 0);
}

// Calling setOpen(true) twice saves the cursor state that was already forced visible, so closing
// then leaves the cursor visible.
void zDbgScreen::setOpen(bool open) {
    m_open = open;
    if (open) {
        m_savedCursorVisible = m_host.isCursorVisible();
        m_host.setCursorVisible(true);
    } else {
        m_host.setCursorVisible(m_savedCursorVisible);
    }
}

// Positions use the button's own size so it stays inside the logical screen; on an 800x600 screen
// a 64x32 button at top-right goes to x 736.
uint32_t zDbgScreen::setAnchor(uint32_t corner) {
    const int32_t w = m_activateButton.getWidth(), h = m_activateButton.getHeight();
    const int32_t right = m_host.getScreenWidth() - w, bottom = m_host.getScreenHeight() - h;
    switch (corner) {
    case CORNER_TOP_LEFT:
        m_activateButton.setPosition(0, 0);
        return 0;
    case CORNER_TOP_RIGHT:
        m_activateButton.setPosition(right, 0);
        return (uint32_t)right;
    case CORNER_BOTTOM_RIGHT:
        m_activateButton.setPosition(right, bottom);
        return (uint32_t)bottom;
    case CORNER_BOTTOM_LEFT:
        m_activateButton.setPosition(0, bottom);
        return (uint32_t)bottom;
    default:
        return corner;
    }
}

// Out-of-range slots are ignored, and a replaced overlay is unlisted before it is deleted. The
// insert index counts the occupied earlier slots, which keeps built-ins at the front in enum
// order. Example: with FPS and LOG set, PROFILE goes to index 1, and overlays added through
// addOverlay stay after all of them.
void zDbgScreen::setBuiltInOverlay(BuiltInOverlay which, zDbgOverlay* overlay) {
    if ((int)which < 0 || which >= BUILT_IN_OVERLAYS)
        return;
    if (zDbgOverlay* previous = m_builtInOverlays[which]) {
        removeOverlay(previous);
        delete previous;
    }
    m_builtInOverlays[which] = overlay;
    if (!overlay)
        return;
    // Built-in overlays come first, in their own order.
    size_t place = 0;
    for (int i = 0; i < which; ++i)
        if (m_builtInOverlays[i])
            ++place;
    m_overlays.insert(m_overlays.begin() + (std::ptrdiff_t)place, overlay);
}

// An empty slot does nothing.
void zDbgScreen::setBuiltInEnabled(BuiltInOverlay which, bool on) {
    if (zDbgOverlay* overlay = m_builtInOverlays[which])
        overlay->setEnabled(on);
}

bool zDbgScreen::isProfileEnabled() const {
    const zDbgOverlay* profile = m_builtInOverlays[OVERLAY_PROFILE];
    return profile && profile->isEnabled();
}

// A null overlay is ignored; a listed overlay is deleted by the destructor.
void zDbgScreen::addOverlay(zDbgOverlay* overlay) {
    if (overlay)
        m_overlays.push_back(overlay);
}

// Removes only the first match and does not delete it, so the destructor will no longer free it.
void zDbgScreen::removeOverlay(zDbgOverlay* overlay) {
    auto found = std::find(m_overlays.begin(), m_overlays.end(), overlay);
    if (found != m_overlays.end())
        m_overlays.erase(found);
}

// Touch movement wins while slot 0 holds a touch; otherwise the mouse delta is used.
zVec2i zDbgScreen::getPointerMovement() {
    zVec2i movement;
    if (!m_host.getTouchMovement(kPointerSlot, movement))
        movement = m_host.getMouseDelta();
    return movement;
}

zSprite* zDbgScreen::getBrowserSelection() const {
    return static_cast<zSprite*>(m_browserSelection.get());
}

// Uses the mouse position by default. While slot 0 is down or just released, the touch position
// replaces it and the pointer counts as present even without hover. Key 1 also counts as a press
// or release.
zDbgScreen::Pointer zDbgScreen::readPointer() const {
    Pointer pointer;
    pointer.position = m_host.getMousePosition();
    pointer.present = m_host.hasPointer();
    if (m_host.isMouseButtonDown(kPointerSlot) || m_host.isMouseButtonReleased(kPointerSlot)) {
        pointer.position = m_host.getTouchPosition(kPointerSlot);
        pointer.present = true;
    }
    pointer.pressed = m_host.isMouseButtonPressed(kPointerSlot) || m_host.isKeyPressed(kLeftMouseKey);
    pointer.released = m_host.isMouseButtonReleased(kPointerSlot) || m_host.isKeyReleased(kLeftMouseKey);
    return pointer;
}

// While the browser is active it takes all input and reads its own pointer.
void zDbgScreen::update() {
    if (m_browserActive) {
        updateTextureBrowser();
        return;
    }
    const Pointer pointer = readPointer();
    if (m_open)
        updateMenu(pointer);
    else
        updateActivateButton(pointer);
}

void zDbgScreen::updateMenu(const Pointer& pointer) {
    if (!m_currentPage)
        return;
    // A row taken off its page while held is forgotten.
    const std::vector<zDbgElement*>& rows = m_currentPage->getRows();
    if (m_pressedElement && std::find(rows.begin(), rows.end(), m_pressedElement) == rows.end())
        m_pressedElement = nullptr;

    zDbgElement* under = m_currentPage->elementAt(pointer.position);
    // A press takes whatever is under the pointer, so pressing empty space clears the held row.
    if (pointer.pressed) {
        m_pressedElement = under;
        if (m_pressedElement) {
            m_pressedElement->setPressed(true);
            m_pressedElement->onPress(pointer.position);
        }
    } else if (m_pressedElement && pointer.released) {
        // Let go first: the release may take the row away.
        zDbgElement* row = m_pressedElement;
        m_pressedElement = nullptr;
        row->setPressed(false);
        // The row only acts if the pointer ends on it, so dragging off cancels.
        if (under == row)
            row->onRelease(pointer.position);
    } else if (m_pressedElement) {
        // While a row is held, its pressed look follows whether the pointer is over it, and it
        // still receives every drag.
        m_pressedElement->setPressed(under == m_pressedElement);
        m_pressedElement->onDrag(pointer.position);
    }
}

// A press inside followed by a release inside opens the menu. Between the two, the pressed state
// drops once the pointer leaves or disappears, and it does not return.
void zDbgScreen::updateActivateButton(const Pointer& pointer) {
    const bool inside = m_activateButton.contains(pointer.position);
    if (pointer.pressed) {
        m_activateButton.setPressed(inside);
    } else if (m_activateButton.isPressed() && pointer.released) {
        m_activateButton.setPressed(false);
        if (inside)
            setOpen(true);
    } else {
        m_activateButton.setPressed(m_activateButton.isPressed() && pointer.present && inside);
    }
}

// Each enabled overlay is anchored at x = screenWidth with right-top alignment. Its returned
// height plus 4 moves the next one down, and disabled overlays take no space. Example: heights 20
// and 50 put them at y 0 and 24.
void zDbgScreen::drawOverlays(int32_t screenWidth) {
    zGfx2D& gfx = *m_gfx;
    for (zDbgOverlay* overlay : m_overlays) {
        if (!overlay->isEnabled())
            continue;
        gfx.pushTransform();
        gfx.translate((float)screenWidth, 0.0f);
        const float height = overlay->draw(gfx, OVERLAY_ALIGNMENT);
        gfx.popTransform();
        gfx.translate(0.0f, height + (float)OVERLAY_SPACING);
    }
}

void zDbgScreen::render() {
    m_trisDrawn = 0;
    zRenderer* renderer = m_host.getRenderer();
    if (!m_gfx || !renderer)
        return;
    zGfx2D& gfx = *m_gfx;
    const int32_t w = m_host.getScreenWidth(), h = m_host.getScreenHeight();
    // The game's scissor and viewport are saved so they come back after the debug draw.
    const zRecti savedScissor = renderer->getScissor();
    const zRecti savedViewport = renderer->getViewport();
    renderer->setScissor(zRecti(0, 0, w, h));
    renderer->setViewport(zRecti(0, 0, w, h));

    gfx.setScreenProjection();
    gfx.pushTransform();
    // Scales by the inverse of the host's display scale, so a scale of 2 halves everything drawn.
    gfx.scale(inverseScale(m_host.getDisplayScaleX()), inverseScale(m_host.getDisplayScaleY()));
    // This inner push and pop discards the vertical offset drawOverlays builds up, so the page or
    // browser draws from the top.
    gfx.pushTransform();
    drawOverlays(w);
    gfx.popTransform();
    if (m_browserActive)
        drawTextureBrowser();
    else if (m_open && m_currentPage)
        m_currentPage->draw(gfx);
    gfx.popTransform();
    // The batch is flushed while the full-screen scissor and viewport are still in place.
    gfx.flush();

    renderer->setScissor(savedScissor);
    renderer->setViewport(savedViewport);
}
