/*
 * Shows two splash pictures, chosen by screen size and centred on the screen, then asks the world
 * for the main menu once SHOW_SECONDS of summed time steps have passed. The constructor builds
 * each path, starts decoding the pictures that exist, adds one sprite renderable for each and
 * enters stateShow. onUpdate ticks the state machine, which adds up time steps in m_timer.
 */
#include "Game/UI/frontend/cSplashNew.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/resources/cResourceLoader.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "files/zFileFunctions.h"
#include "image/zImageAhead.h"
#include "platform/zEngine.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2.h"

#include <string>

Z_DEFINE_CLASS(cSplashNew, zWorld2Obj)
Z_REGISTER_CLASS(cSplashNew, nullptr);

namespace {

const char16_t* const kMakerStem = u"kesto";
const char16_t* const kPublisherStem = u"Marvendex";
// Alpha values for addPicture: the maker's picture starts at kTransparent and the publisher's at
// kOpaque; kOpaque is also every colour channel of the tint.
const uint8_t kTransparent = 0;
const uint8_t kOpaque = 255;

} // namespace

cSplashNew::cSplashNew() : m_stateMachine(this) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cSplashNew, zEventUpdate>(this, &cSplashNew::onUpdate)));

    const zEngine* engine = zEngine::getInstance();
    // Without an engine the size is 0 x 0, so the paths name a "0x0" picture and the centre lies
    // at the origin.
    const int32_t width = engine ? engine->getScreenWidth() : 0;
    const int32_t height = engine ? engine->getScreenHeight() : 0;
    // On a 1024 x 768 screen both pictures sit at (512, 384).
    const float centreX = (float)width * 0.5f;
    const float centreY = (float)height * 0.5f;
    const zString makerPath = picturePath(kMakerStem, width, height);
    const zString publisherPath = visiblePicturePath(width, height);
    // Both pictures decode at once on the decode workers.
    for (const zString& path : {makerPath, publisherPath})
        if (fileExists(path))
            zImageAhead::request(path);
    m_makerSplash = addPicture(makerPath, kTransparent, centreX, centreY);
    m_publisherSplash = addPicture(publisherPath, kOpaque, centreX, centreY);

    m_stateMachine.setState(&cSplashNew::stateShow, 0);
    // The timer is zeroed here too, whenever ENTER runs.
    m_timer = 0.0f;
}

zString cSplashNew::picturePath(const char16_t* stem, int32_t width, int32_t height) {
    // At 1280 x 720 the size part reads "1280x720", built by std::to_string and widened by toWide.
    return zString(u"res/splash/") + stem + u"-splash-" +
           toWide(std::to_string(width) + "x" + std::to_string(height)) + u".png";
}

zString cSplashNew::visiblePicturePath(int32_t width, int32_t height) {
    return picturePath(kPublisherStem, width, height);
}

zRenderableSprite* cSplashNew::addPicture(const zString& path, uint8_t alpha, float centreX, float centreY) {
    // A picture missing for this screen size draws nothing.
    zSprite* sprite = nullptr;
    if (fileExists(path))
        sprite = cResourceLoader().sprite(path);
    else
        logText(u"WARNING: Missing Sprite [" + path + u"]");
    auto* picture = new zRenderableSprite(sprite);
    addComponent(picture);
    picture->setOffset(centreX, centreY);
    picture->setColour(zRGBA(kOpaque, kOpaque, kOpaque, alpha));
    return picture;
}

void cSplashNew::onUpdate(zEventUpdate*) { m_stateMachine.update(); }

int32_t cSplashNew::stateShow(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        m_timer = 0.0f;
    } else if (phase == cStatePhase::TICK) {
        const zEngine* engine = zEngine::getInstance();
        // Frame time steps are summed; with no engine the timer stays still and the menu is never
        // asked for.
        m_timer += engine ? engine->getTimeInfo().timeStep : 0.0f;
        if (m_timer >= SHOW_SECONDS) {
            // A splash that is not in a world posts nothing.
            if (zWorld2* world = getWorld()) {
                cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
                world->postEvent(&menu);
            }
        }
    }
    return 0;
}
