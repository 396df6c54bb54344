#include "Game/App/cGamePartsStandIn.h"

#include "Game/UI/cFrontEndResources.h"
#include "Game/UI/cSplashNew.h"

void cGamePartsStandIn::createFrontEndResources() { cFrontEndResources::create(); }

void cGamePartsStandIn::deleteFrontEndResources() { cFrontEndResources::destroy(); }

zWorld2Obj* cGamePartsStandIn::createSplash() { return new cSplashNew(); }
