#pragma once
// The game of a pack in a real window, started on its main menu
// ("-nosplash"): the front end and the HUD in its HUD layer, and frames run
// one engine update each. Made once for a suite.

#include "game/support/PackWindowEngine.h"

#include "Game/App/cTestApp.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/hud/cHud.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <functional>
#include <string>

class PackFrontEndSession {
public:
    // Frames that framesUntil waits at most.
    static constexpr int MOST_FRAMES = 1200;

    PackFrontEndSession(const std::string& packFolder, int32_t width, int32_t height)
        : m_pack(packFolder, width, height, u"quarnel -nosplash"), engine(m_pack.engine) {
        if (!engine)
            return;
        m_pack.window()->present();
        game = static_cast<cTestApp*>(engine->createApplication(&createApplication));
    }

    bool ready() const { return engine && game; }
    zWorld2Layer* hudLayer() const { return game->getWorld()->getLayers().at(HUD_LAYER_INDEX); }
    cFrontEnd* frontEnd() const {
        return static_cast<cFrontEnd*>(hudLayer()->getFirstObjectOfClass(cFrontEnd::getStaticClass()));
    }
    cHud* hud() const { return static_cast<cHud*>(hudLayer()->getFirstObjectOfClass(cHud::getStaticClass())); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->update();
    }
    // Frames until the condition holds, at most MOST_FRAMES; whether it held.
    bool framesUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < MOST_FRAMES && !condition(); ++i)
            engine->update();
        return condition();
    }

protected:
    PackWindowEngine m_pack;

public:
    zEngine* engine = nullptr;
    cTestApp* game = nullptr;
};
