#include "Game/App/cGamePartsStandIn.h"

#include "Game/UI/cFrontEnd.h"
#include "Game/UI/cFrontEndResources.h"
#include "Game/UI/cSplashNew.h"

void cGamePartsStandIn::createFrontEndResources() { cFrontEndResources::create(); }

void cGamePartsStandIn::deleteFrontEndResources() { cFrontEndResources::destroy(); }

zWorld2Obj* cGamePartsStandIn::createFrontEnd(int32_t screen) {
    auto* frontEnd = new cFrontEnd();
    frontEnd->showScreen(screen, false, false, 0);
    return frontEnd;
}

zWorld2Obj* cGamePartsStandIn::createSplash() { return new cSplashNew(); }
