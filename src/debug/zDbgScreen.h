#pragma once
// The host of the in-game debug menu: its own 2D batcher in the debug font,
// the tree of menu pages from the root page, the invisible activate area
// that opens the menu, the overlays drawn over the game every frame, the log
// text and the texture browser. The engine makes at most one, when the
// start-up setting "debug" is not 0, and calls update in every fixed step
// and render after the application's draw.

#include "gfx2d/debug/zDbgElement.h"
#include "gfx2d/debug/zDbgHost.h"

#include "core/zObject.h"
#include "core/math/zVec2f.h"

#include <cstdint>
#include <memory>
#include <vector>

class zDbgOverlay;
class zDbgPage;
class zDbgScreenHost;
class zDbgTextMulti;
class zFont;
class zGfx2D;
class zSprite;

class zDbgScreen : public zDbgHost {
public:
    static constexpr int32_t MAX_VERTICES = 1024;
    static constexpr int32_t MAX_INDICES = 1536;
    static constexpr int32_t LOG_VISIBLE_LINES = 8;
    // Enabled overlays stand against the right edge, this far apart.
    static constexpr int32_t OVERLAY_SPACING = 4;
    static constexpr uint32_t OVERLAY_ALIGNMENT = DBG_TEXT_RIGHT | DBG_TEXT_TOP;
    static constexpr int32_t BROWSER_BAR_HEIGHT = zDbgElement::ROW_HEIGHT;
    static constexpr float BROWSER_SCALE = 0.5f;
    // Each step of a fling keeps this much of its speed.
    static constexpr float BROWSER_FRICTION = 0.9f;

    // The built-in overlays, first in the overlay list.
    enum BuiltInOverlay { OVERLAY_FPS, OVERLAY_PROFILE, OVERLAY_LOG, OVERLAY_RENDER_STATS, BUILT_IN_OVERLAYS };

    // Installs itself as the debug host; the font is kept for the rows.
    zDbgScreen(zFont* font, zDbgScreenHost& host);
    ~zDbgScreen() override;
    zDbgScreen(const zDbgScreen&) = delete;
    zDbgScreen& operator=(const zDbgScreen&) = delete;

    // Input of one fixed step.
    void update();
    // Overlays, then the open menu or the texture browser.
    void render();

    // Opening shows the cursor and keeps its visibility for the closing.
    void setOpen(bool open) override;
    bool isOpen() const { return m_open; }
    // Moves the activate area to a corner of the logical screen: 0 top-left,
    // 1 top-right, 2 bottom-right, 3 bottom-left. Answers 0, the new x, the
    // new y, the new y; other corners change nothing and are answered.
    uint32_t setAnchor(uint32_t corner);

    // Bound to the "System" rows.
    void setFpsEnabled(bool on) { setBuiltInEnabled(OVERLAY_FPS, on); }
    void setProfileEnabled(bool on) { setBuiltInEnabled(OVERLAY_PROFILE, on); }
    void setLogEnabled(bool on) { setBuiltInEnabled(OVERLAY_LOG, on); }
    void setRenderStatsEnabled(bool on) { setBuiltInEnabled(OVERLAY_RENDER_STATS, on); }
    void showTextures() { m_browserActive = true; }
    uint32_t getTrisDrawn() const { return m_trisDrawn; }
    static zString getMemoryText();
    static zFont* getFont() { return zDbgHost::getFont(); }

    // Puts a built-in overlay in its place (owned); its enabled flag follows
    // its toggle row on "System".
    void setBuiltInOverlay(BuiltInOverlay which, zDbgOverlay* overlay);
    zDbgOverlay* getBuiltInOverlay(BuiltInOverlay which) const { return m_builtInOverlays[which]; }
    // Whether the profile screen overlay shows.
    bool isProfileEnabled() const;

    // zDbgHost.
    zDbgPage* getRootPage() override { return m_rootPage.get(); }
    zDbgPage* getCurrentPage() override { return m_currentPage; }
    void setCurrentPage(zDbgPage* page) override { m_currentPage = page; }
    void addOverlay(zDbgOverlay* overlay) override;
    void removeOverlay(zDbgOverlay* overlay) override;
    zVec2i getPointerMovement() override;

    // The log text on "System Info"; the engine's log adds every line to it.
    zDbgTextMulti* getLogText() const { return m_logText; }
    const std::vector<zDbgOverlay*>& getOverlays() const { return m_overlays; }
    zDbgElement* getPressedElement() const { return m_pressedElement; }
    const zDbgActivateButton& getActivateButton() const { return m_activateButton; }
    zGfx2D* getGfx() const { return m_gfx.get(); }

    // Texture browser.
    bool isBrowserActive() const { return m_browserActive; }
    const zVec2f& getBrowserScroll() const { return m_browserScroll; }
    const zVec2f& getBrowserVelocity() const { return m_browserVelocity; }
    zSprite* getBrowserSelection() const;
    int32_t getSelectionImageY() const { return m_selectionImageY; }

private:
    // The pointer of this step.
    struct Pointer {
        zVec2i position;
        bool present = false;
        bool pressed = false;
        bool released = false;
    };
    Pointer readPointer() const;
    void updateMenu(const Pointer& pointer);
    void updateActivateButton(const Pointer& pointer);
    void setBuiltInEnabled(BuiltInOverlay which, bool on);
    void buildPages();
    void drawOverlays(int32_t screenWidth);

    // The texture browser (zDbgTextureBrowser.cpp).
    void updateTextureBrowser();
    void drawTextureBrowser();
    void drawBrowserSelection(int32_t screenWidth, int32_t screenHeight, int32_t lineHeight);

    zDbgScreenHost& m_host;
    zDbgPage* m_currentPage = nullptr;
    zDbgElement* m_pressedElement = nullptr;
    std::unique_ptr<zDbgPage> m_rootPage;
    bool m_open = false;
    zDbgActivateButton m_activateButton;
    zDbgTextMulti* m_logText = nullptr; // owned by "System Info"
    std::vector<zDbgOverlay*> m_overlays; // owned
    zDbgOverlay* m_builtInOverlays[BUILT_IN_OVERLAYS] = {};

    zVec2f m_browserScroll;
    zVec2f m_browserVelocity;
    zDbgButton m_browserBackButton{u"Back"};
    bool m_browserActive = false;
    bool m_browserPressInBar = false;
    zWeakRef m_browserSelection;
    int32_t m_selectionImageX = 0;
    int32_t m_selectionImageY = 0;

    bool m_savedCursorVisible = true;
    std::unique_ptr<zGfx2D> m_gfx;
    uint32_t m_trisDrawn = 0;
};
