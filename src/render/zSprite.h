#pragma once
// One picture as the 2D layer draws it: a pixel rectangle on a texture with
// its texture coordinates, and an optional normal-map sprite. The rectangle
// counts y from row 0 of the image, the bottom of the picture.

#include "files/zAsset.h"
#include "core/math/zVec2f.h"

#include <cstdint>

class zTexture;

class zSprite : public zAsset {
    Z_DECLARE_CLASS(zSprite)
public:
    zSprite() = default;
    zSprite(const zSprite&) = delete;
    zSprite& operator=(const zSprite&) = delete;
    ~zSprite() override;

    // For sprites without owner or texture yet: counts the owner (when given)
    // and the texture, stores the rectangle and computes the coordinates.
    void set(zAsset* owner, zTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
    // The size alone, as a sprite awaiting its place on an atlas page has it.
    void setSize(int32_t width, int32_t height) {
        m_width = width;
        m_height = height;
    }
    // Counts the new normal map and releases the previous one (null clears).
    void setNormalMap(zSprite* normalMap);

    zAsset* getOwner() const { return m_owner; }
    zTexture* getTexture() const { return m_texture; }
    zSprite* getNormalMap() const { return m_normalMap; }
    int32_t getX() const { return m_x; }
    int32_t getY() const { return m_y; }
    int32_t getWidth() const { return m_width; }
    int32_t getHeight() const { return m_height; }
    float getULeft() const { return m_uLeft; }
    float getVTop() const { return m_vTop; }
    float getURight() const { return m_uRight; }
    float getVBottom() const { return m_vBottom; }
    // (uLeft, vTop), (uRight, vTop), (uRight, vBottom), (uLeft, vBottom).
    const zVec2f* getCorners() const { return m_corners; }
    float getDu() const { return m_du; }
    float getDv() const { return m_dv; }
    // Edges included.
    bool containsUV(float u, float v) const;

private:
    zAsset* m_owner = nullptr;
    zTexture* m_texture = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_uLeft = 0.0f;
    float m_vTop = 0.0f;
    float m_uRight = 0.0f;
    float m_vBottom = 0.0f;
    zVec2f m_corners[4];
    float m_du = 0.0f;
    float m_dv = 0.0f;
    zSprite* m_normalMap = nullptr;
};
