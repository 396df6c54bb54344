/*
 * Runs the points store as a plain pick-and-close screen. World initialisation centres the screen,
 * measures the price offset from the scene and fills the pack buttons from the points packs.
 * render draws each pack's label on the screen's layer. A valid "BuyOption<n>" sends its request,
 * and the screen closes whether the request goes out or not. Unlike the gold store it has no wait
 * and no availability check.
 */
#include "Game/UI/shop/cBuyPointsScreen.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/shop/cShopServices.h"
#include "Game/UI/shop/cStorePacks.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "gfx2d/zGfx2D.h"

Z_DEFINE_CLASS(cBuyPointsScreen, cSubMenu)

using namespace menuElements;

const char16_t* const cBuyPointsScreen::PRODUCT_PREFIX = u"buyPoints";

namespace {

const char16_t* const kScene = u"BuyPointsScreen";
const char16_t* const kButtonPrefix = u"BuyPointsBtn";
const char16_t* const kFirstButton = u"BuyPointsBtn1";
const char16_t* const kPricePos = u"PricePos";
const zString kBuyOption = u"BuyOption";
const zString kCancel = u"Cancel";

} // namespace

cBuyPointsScreen::cBuyPointsScreen(cBaseMenu* parentMenu) : cSubMenu(parentMenu) {
    // Starts one layer from the parent; the opener may move it further in front.
    setSortLayer(parentMenu->getSortLayer() - 1);
    dimParent = true;
    replaceHandler(this, &cBuyPointsScreen::onWorldInitialise);
}

void cBuyPointsScreen::onWorldInitialise(zEventWorldInitialise* event) {
    // Without glaSet no scene is made, and the element lookups below run on a null scene.
    if (glaSet)
        makeScene(kScene);
    const zVec2f centre = screenCentre();
    moveTo(zVec2f(getOffset().x + centre.x, getOffset().y + centre.y));
    const zVec2f price = elementPosition(scene.get(), kPricePos);
    const zVec2f first = elementPosition(scene.get(), kFirstButton);
    // The price's offset from the first button; for example (120, 40) minus (100, 10) gives (20,
    // 30). The same offset places each pack's price label.
    m_priceOffset = zVec2f(price.x - first.x, price.y - first.y);
    storePacks::fillPacks(gWeaponStats.pointsPacks, PRODUCT_PREFIX, scene.get(), kButtonPrefix, getOffset());
    cSubMenu::eventWorldInitialise(event);
}

void cBuyPointsScreen::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    // The pushed layer is restored after the labels, so later drawing keeps its own layer.
    gfx->pushLayer();
    gfx->layer = getSortLayer();
    storePacks::drawLabels(gfx, gWeaponStats.pointsPacks, gCommonResources ? gCommonResources->fontBold24 : nullptr,
                           m_priceOffset, getColour());
    gfx->popLayer();
}

void cBuyPointsScreen::onButton(const zString& action) {
    if (startsWith(action, kBuyOption)) {
        const int32_t option = shop::numberAfter(action, kBuyOption.size());
        // "BuyOption5" or a missing number lands here: it is logged and the screen still closes
        // below.
        if (option < 1 || option > storePacks::PACK_COUNT)
            logText(u"Shop: the action [" + action + u"] names no pack (1 to 4); nothing is requested");
        else
            storePacks::requestPurchase(storePacks::productId(PRODUCT_PREFIX, option - 1));
        // Closes at once; the request's result is not examined.
        close();
    } else if (startsWith(action, kCancel)) {
        close();
    }
}
