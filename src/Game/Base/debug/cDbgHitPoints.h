#pragma once
// A number that drifts up from its owner and fades out over its lifetime,
// then deletes the owner with it. Nothing makes one by class name.

#include "core/zString.h"
#include "world2D/zRenderable2.h"

class zEventUpdate;

class cDbgHitPoints : public zRenderable2 {
    Z_DECLARE_CLASS(cDbgHitPoints)
public:
    static constexpr float LIFETIME = 1.0f;   // seconds
    static constexpr float RISE_PER_STEP = 0.05f; // world units, upwards
    static constexpr int32_t SORT_LAYER = -1000;

    // Below 1 the value shows one decimal, else its whole part.
    explicit cDbgHitPoints(float value);

    void render(zGfx2D* gfx) override;

    const zString& getText() const { return m_text; }
    float getAge() const { return (float)m_age; }
    // The alpha of the text at the current age: 255 at first, 0 at the end.
    uint8_t getAlpha() const;

private:
    void onUpdate(zEventUpdate* event);

    zString m_text;
    // Summed in double: sixty float steps of 1/60 s would fall short of 1 s.
    double m_age = 0.0;
    float m_lifetime = LIFETIME;
};
