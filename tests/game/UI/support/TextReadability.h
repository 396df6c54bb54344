#pragma once
// What a player reads, measured on the drawn screen. A camera renderer for
// the "HUD" layer draws as the default one does, through a deferred list
// that notes every text drawn (its string, the renderable that drew it and
// the screen extent of its glyphs) and can leave the texts out. Two frames
// of one state, with and without the texts, give each text's own pixels and
// what lies behind them.
//
// The check: a text's extent runs into no other text and stays inside the
// window, inside the page bounds
// of the menu that draws it, and inside its box: the smallest rectangle of
// that menu's scene (a text box, a rectangle, a button's look) around the
// point the text is drawn from. Its contrast with what is behind it is at
// least 3:1 (the WCAG ratio of relative luminances for large text).
//
// The pictures a menu draws are noted too (everything but the glyphs of its
// texts): a picture stays inside the window and inside its panel, the
// smallest picture of the same menu behind or beside it, wider and taller
// than it, that holds its centre; and no
// picture of the menu lies across one of the menu's texts (a picture that
// holds the whole text is the ground it is written on).

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "gfx2d/zGfx2Dx.h"
#include "world2D/zWorld2CameraRenderer.h"

#include <memory>
#include <string>
#include <vector>

class zImage;
class zRenderable2;
class zWorld2Layer;

namespace readability {

constexpr float kReadableContrast = 3.0f;

// One text as drawn: screen pixels, y down.
struct DrawnText {
    std::string text;
    const zRenderable2* source = nullptr;
    std::string sourceName;
    zRect2f extent;
    zVec2f anchor;
    // The alignment it was drawn with (zGfx2D's ALIGN_ flags).
    uint32_t flags = 0;
    uint8_t alpha = 0;
};

// One picture as drawn: screen pixels, y down.
struct DrawnPicture {
    std::string name;
    const zRenderable2* source = nullptr;
    zRect2f extent;
    zVec2f centre;
    uint8_t alpha = 0;
    // The sort layer it was drawn on: a smaller one lies in front.
    int32_t layer = 0;
};

// The deferred list of the probe: texts and pictures noted while drawn,
// the texts left out on asking.
class ProbeGfx : public zGfx2Dx {
public:
    explicit ProbeGfx(zRenderer* renderer) : zGfx2Dx(renderer) {}

    void drawText(uint32_t flags, const zString& text) override;
    void drawTextLayout(uint32_t flags, const zTextLayout* layout, float grow) override;
    void implDrawSprite(zSprite* sprite, uint32_t flags) override;

    bool hideTexts = false;
    const zRenderable2* source = nullptr;
    std::vector<DrawnText> texts;
    std::vector<DrawnPicture> pictures;

private:
    // Notes the text around the drawing that the call makes.
    template <typename Draw>
    void noteText(const zString& text, Draw draw);

    DrawnText* m_current = nullptr;
    uint32_t m_flags = 0;
};

// The default camera renderer drawing through a ProbeGfx, which it tells the
// renderable each drawing comes from.
class ProbeCameraRenderer : public zWorld2CameraRendererDefault {
public:
    ProbeCameraRenderer();
    void render(zWorld2Layer* layer, zWorld2Camera* camera) override;
    bool hasGfx() const { return getGfx() != nullptr; }
    ProbeGfx& gfx() { return static_cast<ProbeGfx&>(*getGfx()); }

protected:
    void drawRenderable(zRenderable2& renderable) override;
};

// A rectangle of a page, named for the report. A marker (a scene's
// rectangle) is also a point texts are drawn from: a text drawn from it lays
// the marker out from that point by its own alignment, as the renderer lays
// the text out.
struct Box {
    std::string name;
    zRect2f rect;
    bool marker = false;
    zVec2f at;
};

// The box as it holds a text: a marker the text is drawn from is laid out
// from the text's anchor by the text's alignment; any other box as it is.
zRect2f boxFor(const Box& box, const DrawnText& text);

// The page bounds and the boxes of a menu's scene on the screen; none for a
// renderable that is not a menu.
struct PageBoxes {
    bool isMenu = false;
    std::string pageName;
    zRect2f bounds;
    std::vector<Box> boxes;
};
PageBoxes boxesOf(const zRenderable2& source);

// A captured screen, pixels by (x, y) from the top-left.
class Frame {
public:
    explicit Frame(zImage* image);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    int32_t width() const;
    int32_t height() const;
    zRGBA at(int32_t x, int32_t y) const;
    bool save(const std::string& path) const;

private:
    std::unique_ptr<zImage> m_image;
};

// WCAG relative luminance of an sRGB colour and the contrast of two luminances.
float relativeLuminance(const zRGBA& colour);
float contrastRatio(float luminanceA, float luminanceB);

// The offences of every text against the window, its page and box, and the
// pixels with and without the texts; one line each, prefixed by the page.
std::vector<std::string> checkTexts(const std::string& page, const std::vector<DrawnText>& texts,
                                    const Frame& withTexts, const Frame& withoutTexts);

// The offences of the menus' pictures against the window, their panels and
// the menus' texts; one line each, prefixed by the page.
std::vector<std::string> checkPictures(const std::string& page, const std::vector<DrawnPicture>& pictures,
                                       const std::vector<DrawnText>& texts, const zRect2f& window);

} // namespace readability
