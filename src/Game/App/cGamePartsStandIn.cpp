#include "Game/App/cGamePartsStandIn.h"

#include "Game/App/cLevelDestructibles.h"
#include "Game/App/cLevelLoader.h"
#include "Game/Base/Events/cFlowEvents.h"
#include "Game/Base/cDisplaySettings.h"
#include "Game/UI/cMouseRenderable.h"
#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

namespace {

// Ends the splash sequence as soon as it starts: the main menu is asked for
// at world initialisation.
class SplashStandIn : public zWorld2Obj {
public:
    SplashStandIn() {
        // Hooks onInitialise to the world's initialise event, so the menu is requested once the
        // object is in a world, not while it is being constructed.
        registerEventHandler(addEventHandler(
            new zEventHandlerT<SplashStandIn, zEventWorldInitialise>(this, &SplashStandIn::onInitialise)));
    }

private:
    void onInitialise(zEventWorldInitialise*) {
        zWorld2Layer* layer = getLayer();
        // An object outside a layer, or in a layer without a world, has nowhere to post to, so the
        // request is dropped.
        if (!layer || !layer->getWorld())
            return;
        cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
        layer->getWorld()->postEvent(&menu);
    }
};

} // namespace

zWorld2Obj* cGamePartsStandIn::createSplash() {
    return new SplashStandIn();
}

void cGamePartsStandIn::attachMouseCursor(zWorld2Obj* holder) {
    auto* cursor = new cMouseRenderable();
    holder->addComponent(cursor);
    // As with the game's own cursor, the cursor is always added to the holder and linked to the
    // display settings only when they exist.
    if (gDisplaySettings)
        gDisplaySettings->mouseRenderable = cursor;
}

cGamePartsStandIn::cGamePartsStandIn() = default;
cGamePartsStandIn::~cGamePartsStandIn() = default;

void cGamePartsStandIn::createLevelLoader() {
    // Assigning the pointer destroys any earlier loader.
    m_levelLoader = std::make_unique<cLevelLoader>(m_levelParts);
}

void cGamePartsStandIn::loadLevel(const zString& levelsFile, const zString& levelName, zWorld2Layer* layer) {
    if (m_levelLoader)
        m_levelLoader->load(levelsFile, levelName, layer);
}

void cGamePartsStandIn::countLevelDestructibles() {
    if (m_levelLoader && m_levelLoader->getLayer())
        ::countLevelDestructibles(*m_levelLoader->getLayer(), true, m_levelParts);
}

void cGamePartsStandIn::deleteLevelLoader() {
    m_levelLoader.reset();
}
