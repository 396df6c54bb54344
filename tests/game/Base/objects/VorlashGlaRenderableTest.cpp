// The damage flash of the game's animated renderable: how damage raises it,
// how updates fade it, and the additive pass it draws, read back from the
// test window.

#include "game/support/InstalledLevelResources.h"
#include "gla/support/GlaAssetFixture.h"
#include "gla/support/GlaSceneBuilder.h"
#include "render/support/DrawSupport.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "core/zEventHandler.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"
#include "render/zShader_OGL.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds an update for a step of the given length, with stepsPerSecond as its reciprocal and no
// time scaling. For example, 1/60 s gives 60.
zEventUpdate step(float seconds) {
    zEventUpdate event;
    event.timeStep = seconds;
    event.stepsPerSecond = 1.0f / seconds;
    event.timeScale = 1.0f;
    return event;
}

// A game object carrying the renderable, hurt through the damage rule.
struct Carrier {
    // 1000 hit points keep every hit short of destruction, so hurt only raises the flash. The
    // renderable becomes a component of the object, and the carrier keeps a plain pointer to it.
    explicit Carrier(cVorlashGlaRenderable* shown) : renderable(shown) {
        object.maxHitPoints = 1000.0f;
        object.setHitPoints(1000.0f);
        object.addComponent(renderable);
    }
    void hurt(float amount) {
        // Kind 0 and flags 0 mean no critical, so the damage reaches the flash unmultiplied.
        cEventTakeDamage hit(amount, zVec2f(1, 0), zVec2f(), 0, 0);
        object.takeDamage(hit);
    }
    void update(float seconds, int times = 1) {
        // One event is built once and sent the given number of times.
        zEventUpdate event = step(seconds);
        for (int i = 0; i < times; ++i)
            object.sendEvent(&event);
    }

    cVorlashObject object;
    cVorlashGlaRenderable* renderable;
};

TEST(VorlashGlaRenderable, StartsUnlitWithARedFlashThatFades) {
    cVorlashGlaRenderable renderable;
    EXPECT_EQ(renderable.flashScale, 1.0f);
    EXPECT_EQ(renderable.flashLevel, 0.0f);
    EXPECT_EQ(renderable.flashColour, zRGBA(255, 0, 0, 0));
    EXPECT_TRUE(renderable.flashFades);
    // Invisible until a scene state is set.
    EXPECT_FALSE(renderable.isVisible()) << "no state yet";
}

// Each hit adds damage x scale / 2, capped at 1. With scale 0.5, damage 1 gives 0.25, then 2 more
// gives 0.75, and 10 more would reach 3.25 and is capped at 1. With scale 1, 0.2 then 0.3 gives
// 0.1 then 0.25.
TEST(VorlashGlaRenderable, DamageRaisesTheFlashByHalfTheDamageTimesTheScaleUpToFull) {
    struct Case {
        float scale;
        std::vector<float> damages;
        std::vector<float> levels;
    } cases[] = {
        {1.0f, {1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f}},
        {0.5f, {1.0f, 2.0f, 10.0f}, {0.25f, 0.75f, 1.0f}},
        {1.0f, {0.2f, 0.3f}, {0.1f, 0.25f}},
    };
    for (const Case& c : cases) {
        Carrier carrier(new cVorlashGlaRenderable());
        carrier.renderable->flashScale = c.scale;
        for (size_t i = 0; i < c.damages.size(); ++i) {
            carrier.hurt(c.damages[i]);
            EXPECT_FLOAT_EQ(carrier.renderable->flashLevel, c.levels[i]) << "scale " << c.scale << " hit " << i;
        }
    }
}

TEST(VorlashGlaRenderable, AFullFlashIsGoneAfterAFifthOfASecondOfUpdatesUnlessItDoesNotFade) {
    Carrier carrier(new cVorlashGlaRenderable());
    carrier.renderable->flashLevel = 1.0f;
    // The level falls by 5 a second, which is 1/12 per step at 60 steps a second. After 11 steps
    // about 0.083 is left, and the 12th step reaches 0 exactly.
    carrier.update(1.0f / 60.0f, 11);
    EXPECT_GT(carrier.renderable->flashLevel, 0.0f);
    carrier.update(1.0f / 60.0f);
    EXPECT_EQ(carrier.renderable->flashLevel, 0.0f) << "12 steps of 1/60 s";
    // A one-second update would take the level far below 0, but it stays clamped at 0.
    carrier.update(1.0f);
    EXPECT_EQ(carrier.renderable->flashLevel, 0.0f) << "never below 0";

    // With flashFades false, updates leave any level as it is.
    carrier.renderable->flashFades = false;
    carrier.renderable->flashLevel = 0.6f;
    carrier.update(1.0f, 3);
    EXPECT_EQ(carrier.renderable->flashLevel, 0.6f);
}

TEST(VorlashGlaRenderable, TheUpdateStillPlaysTheSceneOnceAStepInPlaceOfTheBasesHandler) {
    glatest::SceneBuilder scenes;
    // A scene state of 10 frames named Anim.
    cGlaSceneState* state = scenes.addSceneState(u"Anim", 10);
    Carrier carrier(new cVorlashGlaRenderable(state->getScene()));
    EXPECT_EQ(carrier.renderable->getState(), state);
    carrier.renderable->play(false, 1.0f);
    carrier.renderable->setHideWhenFinished(true);
    // Three updates of 1/30 s advance three frames, so the scene is stepped once per update, not
    // once here and again by the base class.
    carrier.update(1.0f / 30.0f, 3);
    EXPECT_EQ(carrier.renderable->getFrame(), 3) << "one frame per update, not two";
    // Exactly one update handler on the object's dispatcher may belong to the renderable.
    const zEventHandlerList* handlers = carrier.object.getDispatcher().getHandlers(zEventUpdate::getStaticClass());
    ASSERT_NE(handlers, nullptr);
    int ours = 0;
    for (const zEventHandler* handler : *handlers)
        ours += handler->getOwner() == carrier.renderable ? 1 : 0;
    EXPECT_EQ(ours, 1);
    // Ten more updates run past the last of the 10 frames, and setHideWhenFinished then hides the
    // renderable.
    carrier.update(1.0f / 30.0f, 10);
    EXPECT_FALSE(carrier.renderable->isVisible()) << "hidden once the scene finished";
}

// Records the shader and blend-mode requests a render makes.
class RecordingGfx : public zGfx2D {
public:
    // Each override records the request and then passes it on to zGfx2D, so drawing still happens
    // as normal.
    explicit RecordingGfx(zRenderer* renderer) : zGfx2D(renderer) {}
    void setShader(zShader* shader) override {
        shaders.push_back(shader);
        zGfx2D::setShader(shader);
    }
    void setBlendMode(int32_t mode) override {
        blendModes.push_back(mode);
        zGfx2D::setBlendMode(mode);
    }
    std::vector<zShader*> shaders;
    std::vector<int32_t> blendModes;
};

// A cleared pixel reads back as kBackground, and the sprite's opaque half draws as kGrey.
const zRGBA kBackground(0, 0, 0, 255);
const zRGBA kGrey(64, 64, 64, 255);

// A 16 x 16 sprite at (100, 100) of the window: its left half opaque grey,
// its right half transparent.
class FlashDrawTest : public glatest::GlaAssetFixture {
protected:
    void SetUp() override {
        GlaAssetFixture::SetUp();
        // The recording gfx draws through the fixture's renderer onto the whole test window with a
        // screen projection, so element positions are window pixels.
        gfx.reset(new RecordingGfx(renderer.get()));
        gfx->setViewport(0, 0, rendertest::kWindowWidth, rendertest::kWindowHeight);
        gfx->setScreenProjection();

        // The left 8 columns are opaque grey and the right 8 fully transparent. Nearest filtering
        // keeps the sampled pixels from mixing the two halves.
        std::unique_ptr<zImage> image(new zImage(16, 16, RGBA_8888, 1));
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                image->setPixel(x, y, x < 8 ? kGrey : zRGBA(0, 0, 0, 0));
        zTextureCreation options;
        options.filter = TEXTURE_FILTER_NEAREST;
        // holds keeps the sprite alive for the fixture's lifetime.
        zSprite* sprite = holds.hold(new zSprite());
        sprite->set(nullptr, renderer->createTexture(image.get(), options), 0, 0, 16, 16);

        cGlaSceneState* state = scenes.addSceneState(u"Unit", 1);
        auto* element = glatest::SceneBuilder::add<cGlaElementSprite>(*state, u"Body");
        // Every track has a single key at time 0, so the element looks the same at any frame.
        element->visibility.addKey(0, true);
        element->position.addKey(0, zVec2f(100, 100));
        element->scaleTrack.addKey(0, zVec2f(1, 1));
        element->sprite.addKey(0, sprite);
        element->blendMode = BLEND_MODE_ALPHA;
        renderable.reset(new cVorlashGlaRenderable(state->getScene()));
    }
    void TearDown() override {
        // The level is dropped before the effect's extra reference is released. The renderable is
        // dropped before the gfx it drew with.
        level.reset();
        if (effect)
            effect->releaseRef();
        renderable.reset();
        gfx.reset();
        GlaAssetFixture::TearDown();
    }
    // A level whose flash effect is the game's, from the demo pack.
    void installLevelWithFlashEffect() {
        const std::string file = std::string(QUARNEL_DEMO_PACK) + "/res/shaders/OGL/ShowDamage.pfx";
        effect = zShader_OGL::load(zString(file.c_str()));
        // This addRef pairs with the releaseRef in TearDown.
        effect->addRef();
        ASSERT_TRUE(effect->isLoaded());
        level.reset(new gametest::InstalledLevelResources());
        // The flash pass takes the level's showDamageShader, which is read on each draw.
        level->record->showDamageShader = effect;
    }

    // Renders on a cleared window; answers the opaque and the transparent half.
    std::pair<zRGBA, zRGBA> draw() {
        // The window is cleared to opaque black before each render, so nothing from an earlier
        // draw can show.
        renderer->setClearColour(kBackground.toPacked());
        renderer->clear(CLEAR_COLOUR);
        gfx->shaders.clear();
        gfx->blendModes.clear();
        renderable->render(gfx.get());
        // flush pushes batched drawing to the window before the pixels are read. (96, 100) falls
        // in the opaque half and (104, 100) in the transparent half.
        gfx->flush();
        return {rendertest::readPixel(96, 100), rendertest::readPixel(104, 100)};
    }

    spritetest::SpriteHolds holds;
    glatest::SceneBuilder scenes;
    std::unique_ptr<RecordingGfx> gfx;
    std::unique_ptr<cVorlashGlaRenderable> renderable;
    zShader* effect = nullptr;
    std::unique_ptr<gametest::InstalledLevelResources> level;
};

TEST_F(FlashDrawTest, WithoutAFlashTheSceneIsDrawnOnceAndNoShaderIsSet) {
    const auto pixels = draw();
    EXPECT_EQ(pixels.first, kGrey);
    EXPECT_EQ(pixels.second, kBackground);
    // Without a flash there is a single pass with the element's blend mode and no shader request.
    EXPECT_TRUE(gfx->shaders.empty());
    EXPECT_EQ(gfx->blendModes, std::vector<int32_t>{BLEND_MODE_ALPHA}) << "the element's own";
}

TEST_F(FlashDrawTest, WithoutTheLevelsEffectTheFlashPassAddsTheSceneInTheDefaultEffect) {
    renderable->flashLevel = 1.0f;
    const auto pixels = draw();
    // The sprite effect tints by the texture: 64 + 64 in red.
    EXPECT_EQ(pixels.first, zRGBA(128, 64, 64, 255));
    EXPECT_EQ(pixels.second, kBackground);
    // The flash pass sets the default shader (null) and sets it again afterwards, while the blend
    // mode goes additive for the pass only.
    EXPECT_EQ(gfx->shaders, (std::vector<zShader*>{nullptr, nullptr}));
    EXPECT_EQ(gfx->blendModes,
              (std::vector<int32_t>{BLEND_MODE_ALPHA, BLEND_MODE_ADDITIVE, BLEND_MODE_ALPHA}))
        << "additive for the pass, then back";
    EXPECT_EQ(gfx->colour, zRGBA()) << "the colour is restored";
}

TEST_F(FlashDrawTest, TheLevelsFlashEffectFillsTheImagesShapeInTheFlashColour) {
    ASSERT_NO_FATAL_FAILURE(installLevelWithFlashEffect());
    renderable->flashLevel = 1.0f;
    renderable->flashColour = zRGBA(0, 100, 200, 0);
    const auto pixels = draw();
    // The level's effect adds the flat colour where the image is opaque: 64 + 0, 64 + 100, and 64
    // + 200 clamped to 255.
    EXPECT_EQ(pixels.first, zRGBA(64, 164, 255, 255)) << "grey plus the flat flash colour";
    EXPECT_EQ(pixels.second, kBackground) << "nothing where the image is transparent";
    EXPECT_EQ(gfx->shaders, (std::vector<zShader*>{effect, nullptr}));
    // Without the effect in the level's set the default effect draws.
    level->record->showDamageShader = nullptr;
    draw();
    EXPECT_EQ(gfx->shaders, (std::vector<zShader*>{nullptr, nullptr}));
}

// Level 0.5 gives trunc(127.5) = 127, so the default effect reads 64 + 64 x 127 / 255, about 96,
// and the level's effect reads 64 + 127 = 191. Level 0.25 gives 63, so 127. Alpha 0 and 255 give
// the same result, so the flash colour's alpha plays no part.
TEST_F(FlashDrawTest, TheFlashOpacityIsTheLevelAndTheColoursAlphaNeverShows) {
    struct Case {
        bool levelEffect;
        float level;
        uint8_t alpha;
        uint8_t red;
    } cases[] = {
        // The default effect tints by the image: 64 + 64 x trunc(level x 255) / 255.
        {false, 1.0f, 0, 128}, {false, 1.0f, 255, 128}, {false, 0.5f, 0, 96}, {false, 0.5f, 255, 96},
        // The level's effect adds the flat colour: 64 + 255 x trunc(level x 255) / 255.
        {true, 0.5f, 0, 191}, {true, 0.5f, 255, 191}, {true, 0.25f, 0, 127}, {true, 0.25f, 255, 127},
    };
    for (const Case& c : cases) {
        // Default-effect cases come first, and the level is installed only once, at the first case
        // that needs it.
        if (c.levelEffect && !level) {
            ASSERT_NO_FATAL_FAILURE(installLevelWithFlashEffect());
        }
        renderable->flashLevel = c.level;
        renderable->flashColour = zRGBA(255, 0, 0, c.alpha);
        const zRGBA seen = draw().first;
        // Give or take the driver's rounding.
        EXPECT_NEAR(seen.r, c.red, 1) << "level " << c.level << " alpha " << (int)c.alpha << " effect "
                                      << c.levelEffect;
        // Green stays at the grey's 64 because the flash colour has no green.
        EXPECT_EQ(seen.g, 64);
    }
}

} // namespace
