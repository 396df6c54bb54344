#pragma once
// Rows of the debug menu: a page (zDbgPage) owns its rows and stacks them top
// to bottom. Each row draws in its own coordinates, top-left at the origin,
// as wide as the logical screen, and answers the press, drag and release that
// the debug screen routes to it.

#include "core/zObject.h"
#include "core/zString.h"
#include "core/math/zRGBA.h"
#include "core/math/zVec2i.h"

#include <cstdint>

class zDbgPage;
class zGfx2D;

// Text alignment flags of the rows, as zGfx2D takes them.
enum zDbgTextFlags : uint32_t {
    DBG_TEXT_CENTRE = 0,
    DBG_TEXT_LEFT = 1,
    DBG_TEXT_RIGHT = 2,
    DBG_TEXT_TOP = 4,
    DBG_TEXT_LEFT_TOP = DBG_TEXT_LEFT | DBG_TEXT_TOP,
};

class zDbgElement : public zObject {
    Z_DECLARE_CLASS(zDbgElement)
public:
    static constexpr int32_t ROW_HEIGHT = 40;
    static constexpr int32_t TEXT_INSET = 4;
    // Titles, back rows and the activate button.
    static const zRGBA TITLE_COLOUR;

    virtual void update() {}
    virtual void draw(zGfx2D&) {}
    virtual int32_t getHeight() const { return ROW_HEIGHT; }
    // Positions are in logical screen units.
    virtual void onPress(const zVec2i&) {}
    virtual void onRelease(const zVec2i&) {}
    virtual void onDrag(const zVec2i&) {}
    // The room the row needs in its page's label column; 0 for none.
    virtual int32_t getExtraWidth() const { return 0; }

    zDbgPage* getPage() const { return m_page; }
    void setPage(zDbgPage* page) { m_page = page; }
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    // The row's top within its page.
    int32_t getY() const { return m_y; }
    void setY(int32_t y) { m_y = y; }

    // The logical screen width the rows span.
    static int32_t getRowWidth();
    // The etched frame of text rows and slider parts.
    static void drawPanel(zGfx2D& gfx, int32_t width, int32_t height);
    // The raised frame of buttons; pressed, its edges swap colours.
    static void drawButtonFrame(zGfx2D& gfx, int32_t width, int32_t height, bool pressed);
    // The width of the text in the font of the batcher; 0 without a font.
    static int32_t measureText(const zGfx2D& gfx, const zString& text);
    // The same in the debug screen's font.
    static int32_t measureScreenText(const zString& text);

private:
    zDbgPage* m_page = nullptr;
    bool m_pressed = false;
    int32_t m_y = 0;
};

// A label on a panel.
class zDbgText : public zDbgElement {
    Z_DECLARE_CLASS(zDbgText)
public:
    explicit zDbgText(const zString& label = zString()) : m_label(label) {}

    void draw(zGfx2D& gfx) override;

    const zString& getLabel() const { return m_label; }
    void setLabel(const zString& label) { m_label = label; }
    const zRGBA& getColour() const { return m_colour; }
    void setColour(const zRGBA& colour) { m_colour = colour; }

protected:
    // The vertical place of the label: half the height, one lower while pressed.
    int32_t getTextY() const { return getHeight() / 2 + (isPressed() ? 1 : 0); }

private:
    zString m_label;
    zRGBA m_colour;
};

class zDbgButton : public zDbgText {
    Z_DECLARE_CLASS(zDbgButton)
public:
    explicit zDbgButton(const zString& label = zString()) : zDbgText(label) {}

    void draw(zGfx2D& gfx) override;
};

// The title row of a page: the page's name centred on a bar. Releasing it
// closes the menu.
class zDbgHeader : public zDbgText {
public:
    explicit zDbgHeader(zDbgPage* page);

    void draw(zGfx2D& gfx) override;
    void onRelease(const zVec2i& position) override;

private:
    zDbgPage* m_headerPage;
};

// A button with an on/off state shown after its label.
class zDbgToggleButton : public zDbgButton {
    Z_DECLARE_CLASS(zDbgToggleButton)
public:
    explicit zDbgToggleButton(const zString& label = zString(), bool state = false)
        : zDbgButton(label), m_state(state) {}

    void draw(zGfx2D& gfx) override;

    bool getState() const { return m_state; }
    void setState(bool state) { m_state = state; }

private:
    bool m_state;
};

// Leads to another page; without a target it closes the menu.
class zDbgIndexButton : public zDbgButton {
    Z_DECLARE_CLASS(zDbgIndexButton)
public:
    zDbgIndexButton(const zString& label, zDbgPage* target, bool showArrow);

    void draw(zGfx2D& gfx) override;
    void onRelease(const zVec2i& position) override;

    zDbgPage* getTargetPage() const { return m_targetPage; }

private:
    bool m_showArrow;
    zDbgPage* m_targetPage;
};

// The invisible "Debug" area that opens the menu while it is closed.
class zDbgActivateButton : public zDbgButton {
public:
    static constexpr int32_t WIDTH = 60;

    zDbgActivateButton();

    void draw(zGfx2D& gfx) override;
    void onRelease(const zVec2i& position) override;

    int32_t getWidth() const { return m_width; }
    int32_t getX() const { return m_x; }
    int32_t getTop() const { return m_top; }
    void setPosition(int32_t x, int32_t top) {
        m_x = x;
        m_top = top;
    }
    bool contains(const zVec2i& position) const;

private:
    int32_t m_width = WIDTH;
    int32_t m_x = 0;
    int32_t m_top = 0;
};
