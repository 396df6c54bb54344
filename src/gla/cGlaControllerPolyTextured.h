#pragma once
// The player of a textured polygon: a filled outline whose texture is laid in
// pixels, repeated every scale x texture size, turned and scrolled. Game
// objects scroll track and water textures with setOffset and updatePoints.

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "gla/cGlaControllerElement.h"

#include <vector>

class cGlaElementPolyTextured;
class zTexture;

class cGlaControllerPolyTextured : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerPolyTextured)
public:
    // The element's points times pointScale.
    cGlaControllerPolyTextured(cGlaController* parent, cGlaElementPolyTextured* element, float pointScale = 1.0f);

    void applyFrame(const cGlaFrameTime& time) override;
    void draw(const cGlaDrawContext& context) override;

    void setOffset(const zVec2f& offset) {
        textureOffsetX = offset.x;
        textureOffsetY = offset.y;
    }
    // Texture coordinates from the points, the texture angle, steps and offset.
    void updatePoints();

    const std::vector<zVec2f>& getPoints() const { return m_points; }
    const std::vector<zVec2f>& getTextureCoordinates() const { return m_textureCoordinates; }
    const std::vector<zRGBA>& getPointColours() const { return m_pointColours; }
    zTexture* getTexture() const { return m_texture; }

    int32_t blendMode = 0;
    float textureScaleX = 1.0f;
    float textureScaleY = 1.0f;
    float textureOffsetX = 0.0f;
    float textureOffsetY = 0.0f;
    // Texture coordinates per pixel.
    float textureStepX = 0.0f;
    float textureStepY = 0.0f;
    // Radians.
    float textureAngle = 0.0f;
    zRGBA colour;

private:
    std::vector<zRGBA> m_pointColours;
    std::vector<zVec2f> m_textureCoordinates;
    std::vector<zVec2f> m_points;
    zTexture* m_texture = nullptr;   // the element's
    zTexture* m_normalMap = nullptr; // the element's
};
