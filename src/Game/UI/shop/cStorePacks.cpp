/*
 * Fills and draws the price labels of the store pages' packs and sends purchase requests to the
 * platform's purchase service. fillPacks sets each pack's position, price and label, which
 * drawLabels then only reads. Product identifiers count from 0, the scene's buttons from 1.
 */
#include "Game/UI/shop/cStorePacks.h"

#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/shop/cShopServices.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace storePacks {

namespace {

constexpr int64_t kHundredths = 100;

} // namespace

zString productId(const zString& prefix, int32_t index) { return prefix + shop::decimal(index); }

zString priceLabel(const zString& pricePrefix, float price) {
    // The price is rounded through double to whole hundredths before splitting: 4.99f gives 499,
    // so 4 and 99, and 3.05f gives 305, so 3 and the zero-padded "05".
    const int64_t cents = std::llround((double)price * (double)kHundredths);
    const int64_t whole = cents / kHundredths;
    const int64_t hundredths = std::llabs(cents % kHundredths);
    const std::string digits = std::to_string(hundredths);
    return pricePrefix + toWide(std::to_string(whole) + "." + (hundredths < 10 ? "0" + digits : digits));
}

void fillPacks(zArray<cStoreItem, cWeaponStats::kStoreItemsPerList>& packs, const zString& productPrefix,
               const cGlaControllerScene* scene, const zString& buttonPrefix, const zVec2f& origin) {
    const zPurchaseSystem* service = zPurchaseSystem::getInstance();
    for (int32_t i = 0; i < PACK_COUNT; ++i) {
        // Pack i shows on button "<buttonPrefix><i+1>" and sells "<productPrefix><i>", so the
        // first pack pairs button 1 with product 0; without its button a pack sits at the origin.
        cStoreItem& pack = packs[(uint32_t)i];
        const cGlaControllerButton* shown = menuElements::button(scene, buttonPrefix + shop::decimal(i + 1));
        pack.position = shown ? zVec2f(shown->positionX + origin.x, shown->positionY + origin.y) : origin;
        const zPurchaseProduct* product = service ? service->findProduct(productId(productPrefix, i)) : nullptr;
        pack.price = product ? product->price : 0.0f;
        pack.label = product ? priceLabel(product->priceText, product->price) : zString(NOT_AVAILABLE);
    }
}

void drawLabels(zGfx2D* gfx, const zArray<cStoreItem, cWeaponStats::kStoreItemsPerList>& packs, zFont* font,
                const zVec2f& offset, const zRGBA& tint) {
    // The font and colour are restored afterwards, so the caller's drawing state is left
    // unchanged.
    zFont* const previous = gfx->getFont();
    gfx->pushColour();
    gfx->colour = zRGBA::modulate(tint, LABEL_COLOUR);
    gfx->setFont(font);
    for (uint32_t i = 0; i < packs.size(); ++i) {
        const cStoreItem& pack = packs[i];
        gfx->drawTextAt(zVec2f(pack.position.x + offset.x, pack.position.y + offset.y), ALIGN_CENTRE, pack.label);
    }
    gfx->popColour();
    gfx->setFont(previous);
}

bool requestPurchase(const zString& id) {
    zPurchaseSystem* service = zPurchaseSystem::getInstance();
    if (!service)
        return false;
    // The request lives only in this stack frame, for the length of the send.
    zEventPurchase request(id);
    service->sendEvent(&request);
    return true;
}

} // namespace storePacks
