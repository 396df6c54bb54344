#pragma once
// A deferred 2D list beside the batcher of the GL fixture, the recorded
// commands as a list, and pixels read back from the fixture's screen.

#include "gfx2d/support/Gfx2DTestSupport.h"

#include "gfx2d/zGfx2Dx.h"
#include "image/zImage.h"

#include <memory>
#include <vector>

namespace gfx2dtest {

class DeferredFixture : public Gfx2DFixture {
protected:
    void SetUp() override {
        Gfx2DFixture::SetUp();
        list.reset(new zGfx2Dx(renderer.get()));
    }
    void TearDown() override {
        list.reset();
        Gfx2DFixture::TearDown();
    }

    std::vector<const zGfx2DCommand*> commands() const {
        std::vector<const zGfx2DCommand*> out;
        for (const zGfx2DCommand* c = list->getCommands().getFirst(); c; c = c->next)
            out.push_back(c);
        return out;
    }
    // A black screen with (0, 0) the top-left pixel, for drawing in pixels.
    void clearToBlack() {
        renderer->setClearColour(zRGBA(0, 0, 0, 255).toPacked());
        renderer->clear(CLEAR_COLOUR);
        list->setScreenProjection();
    }
    // The screen pixel at (x, y), top-left origin; alpha always 255.
    zRGBA pixelAt(int32_t x, int32_t y) const {
        std::unique_ptr<zImage> image(renderer->grabScreen());
        const uint8_t* rgb = image->getRow(image->getHeight() - 1 - y) + 3 * x;
        return zRGBA(rgb[0], rgb[1], rgb[2], 255);
    }

    std::unique_ptr<zGfx2Dx> list;
};

} // namespace gfx2dtest
