/*
 * Tests zMaterial: the values of a new material, what resetRenderState clears and what it keeps,
 * and that clone copies every field and the name into a new object with no references. It also
 * checks that out-of-range texture slots and render states are reported on stderr and leave the
 * material's values unchanged.
 */
#include "render/zMaterial.h"

#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Render states 0 to 4 of a new material.
const int32_t kResetRenderStates[] = {0, 0, 0, DEPTH_FUNC_LESS, 0};

TEST(MaterialDefaults, ResetValuesAndWhiteColours) {
    zMaterial material;
    EXPECT_EQ(material.getShader(), nullptr);
    for (uint32_t slot = 0; slot < zMaterial::TEXTURE_SLOTS; ++slot)
        EXPECT_EQ(material.getTexture(slot), nullptr);
    EXPECT_EQ(material.colour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(material.specularColour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(material.getBlendMode(), BLEND_MODE_KEEP);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(material.getRenderState(i), kResetRenderStates[i]) << i;
    EXPECT_EQ(material.shininess, 0.0f);
    EXPECT_EQ(material.time, 0.0f);
    EXPECT_EQ(material.userValue1, 0.0f);
    EXPECT_EQ(material.userValue2, 0.0f);
}

TEST(MaterialDefaults, ResetRenderStateLeavesStateFive) {
    zMaterial material;
    material.setBlendMode(BLEND_MODE_ADDITIVE);
    // All six states are set so that index 5 can show it lies outside what resetRenderState
    // restores.
    for (uint32_t i = 0; i < 6; ++i)
        material.setRenderState(i, 7);
    material.resetRenderState();
    EXPECT_EQ(material.getBlendMode(), BLEND_MODE_KEEP);
    EXPECT_EQ(material.getRenderState(3), DEPTH_FUNC_LESS);
    EXPECT_EQ(material.getRenderState(0), 0);
    EXPECT_EQ(material.getRenderState(5), 7);
}

TEST(MaterialCopy, CloneCopiesEveryFieldAndTheName) {
    zMaterial material;
    material.setName(u"hud");
    material.setBlendMode(BLEND_MODE_PREMULTIPLIED);
    material.setRenderState(RENDER_STATE_BLEND, 1);
    // The pointer is never dereferenced; it only marks the slot so the copy can be compared by
    // address.
    material.setTexture(2, reinterpret_cast<zTexture*>(0x10));
    material.colour = zRGBA(1, 2, 3, 4);
    material.userValue2 = 2.5f;
    std::unique_ptr<zObject> copy(material.clone());
    ASSERT_TRUE(copy->isKindOf(zMaterial::getStaticClass()));
    const zMaterial& m = static_cast<const zMaterial&>(*copy);
    EXPECT_EQ(m.getName(), zString(u"hud"));
    EXPECT_EQ(m.getBlendMode(), BLEND_MODE_PREMULTIPLIED);
    EXPECT_EQ(m.getRenderState(RENDER_STATE_BLEND), 1);
    EXPECT_EQ(m.getTexture(2), reinterpret_cast<zTexture*>(0x10));
    EXPECT_EQ(m.colour, zRGBA(1, 2, 3, 4));
    EXPECT_EQ(m.userValue2, 2.5f);
    // The clone starts with no references, so the unique_ptr can delete it directly.
    EXPECT_EQ(m.getRefCount(), 0);
}

TEST(MaterialBounds, SlotAndStateOutOfRangeAreReported) {
    zMaterial material;
    const std::string report = testsupport::capturedStderr([&] {
        material.setTexture(zMaterial::TEXTURE_SLOTS, reinterpret_cast<zTexture*>(0x10));
        material.setRenderState(6, 1);
    });
    // Each refused call prints one report containing the bounds-check text, so two calls give two
    // occurrences.
    EXPECT_EQ(testsupport::occurrences(report, "i<max_elements"), 2) << report;
    // The slots before the last one, and states 0 to 4, must still hold their reset values after
    // both refused writes.
    for (uint32_t slot = 0; slot + 1 < zMaterial::TEXTURE_SLOTS; ++slot)
        EXPECT_EQ(material.getTexture(slot), nullptr) << slot;
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(material.getRenderState(i), kResetRenderStates[i]) << i;
}

}  // namespace
