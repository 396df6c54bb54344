#pragma once
// The splash screen: the maker's and the publisher's pictures for the
// logical screen size, centred; after three seconds of fixed steps it asks
// for the main menu on every tick until the flow replaces it. The flow adds
// it to the "HUD" layer with the splash asset set current.

#include "Game/Base/cStateMachine.h"
#include "core/zString.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>

class zEventUpdate;
class zRenderableSprite;

class cSplashNew : public zWorld2Obj {
    Z_DECLARE_CLASS(cSplashNew)
public:
    static constexpr float SHOW_SECONDS = 3.0f;

    cSplashNew();

    // "res/splash/<stem>-splash-<W>x<H>.png".
    static zString picturePath(const char16_t* stem, int32_t width, int32_t height);
    // The picture that shows (the publisher's) on a screen of that size.
    static zString visiblePicturePath(int32_t width, int32_t height);

    zRenderableSprite* getMakerSplash() const { return m_makerSplash; }
    zRenderableSprite* getPublisherSplash() const { return m_publisherSplash; }
    float getTimer() const { return m_timer; }

private:
    int32_t stateShow(int32_t phase, int32_t argument);
    void onUpdate(zEventUpdate* event);
    // A sprite renderable at the screen centre, added to this object.
    zRenderableSprite* addPicture(const zString& path, uint8_t alpha, float centreX, float centreY);

    zRenderableSprite* m_makerSplash = nullptr;
    zRenderableSprite* m_publisherSplash = nullptr;
    float m_timer = 0.0f;
    cStateMachine<cSplashNew> m_stateMachine;
};
