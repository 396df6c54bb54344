#pragma once
// The objective banner of the HUD: plays one of three animated scenes of the
// HUD set once ("Objective-complete", "SecondObjective-fail",
// "level_complete_extraction") at half speed and hides itself when the
// animation ends. The HUD starts the next queued banner only while it is
// hidden. A component of the HUD object.

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zRenderable2.h"

#include <memory>

class cGlaControllerScene;

class cObjectiveNotification : public zRenderable2 {
    Z_DECLARE_CLASS(cObjectiveNotification)
public:
    static const char16_t* const COMPLETE_SCENE;
    static const char16_t* const SECONDARY_FAIL_SCENE;
    static const char16_t* const EXTRACTION_SCENE;
    // Animations run at this fraction of their own rate.
    static constexpr float PLAY_SPEED = 0.5f;

    // Players of the scenes of the HUD resources' set; a missing scene is
    // logged and its banner shows nothing.
    cObjectiveNotification();
    ~cObjectiveNotification() override;

    void showObjectiveComplete();
    void showSecondaryFailed();
    void showExtraction();

    void render(zGfx2D* gfx) override;

    std::unique_ptr<cGlaControllerScene> completePlayer;
    std::unique_ptr<cGlaControllerScene> secondaryFailPlayer;
    std::unique_ptr<cGlaControllerScene> extractionPlayer;
    cGlaControllerScene* currentPlayer = nullptr; // one of the three

private:
    void show(cGlaControllerScene* player);
    void onUpdate(zEventUpdate* event);

    float m_time = 0.0f;
};
