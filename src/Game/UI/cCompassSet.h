#pragma once
// The HUD's status cluster on the scene "CompassSet" of the HUD set: health
// bar, lives, gold, intel and the arrow toward the current objective.

#include "core/math/zVec2f.h"
#include "core/zString.h"
#include "world2D/zRenderable2.h"

#include <memory>
#include <set>

class cGlaControllerScene;

class cCompassSet : public zRenderable2 {
    Z_DECLARE_CLASS(cCompassSet)
public:
    static const char16_t* const SCENE;

    cCompassSet();
    ~cCompassSet() override;

    // The position of the named element within the cluster; (0, 0) (logged
    // once per name) when the scene lacks it.
    zVec2f elementPosition(const zString& name) const;

    void render(zGfx2D* gfx) override;

    std::unique_ptr<cGlaControllerScene> scene;

private:
    // Logs a missing element once per name.
    void reportMissing(const zString& name) const;

    mutable std::set<zString> m_missingReported;
};
