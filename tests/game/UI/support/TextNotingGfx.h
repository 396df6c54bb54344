#pragma once
// A 2D context that notes every text and text layout drawn through it, with
// the colour, the alignment flags and the position it was drawn at; nothing
// reaches the screen.

#include "core/zString.h"
#include "gfx2d/zGfx2D.h"

#include <string>
#include <vector>

class TextNotingGfx : public zGfx2D {
public:
    struct Text {
        std::string text;
        zRGBA colour;
        uint32_t flags;
        zVec2f at;
    };
    struct Layout {
        const zTextLayout* layout;
        uint32_t flags;
        zVec2f at;
    };
    explicit TextNotingGfx(zRenderer* renderer) : zGfx2D(renderer) {}
    void drawText(uint32_t flags, const zString& text) override {
        texts.push_back({toNarrow(text), colour, flags, getTransform().position});
    }
    void drawTextLayout(uint32_t flags, const zTextLayout* layout, float) override {
        layouts.push_back({layout, flags, getTransform().position});
    }
    const Text* find(const std::string& text) const {
        for (const Text& each : texts)
            if (each.text == text)
                return &each;
        return nullptr;
    }
    std::vector<Text> texts;
    std::vector<Layout> layouts;
};
