#pragma once
// The packs that the two currency stores offer through the platform's
// purchase service: product identifiers, price labels, and the request.

#include "Game/Base/weapons/cWeaponStats.h"
#include "core/math/zRGBA.h"
#include "core/zString.h"

class cGlaControllerScene;
class zFont;
class zGfx2D;

namespace storePacks {

constexpr int32_t PACK_COUNT = (int32_t)cWeaponStats::kStoreItemsPerList;
// The label of a product that the service does not know (or with no service).
inline const char16_t* const NOT_AVAILABLE = u"NA";
inline const zRGBA LABEL_COLOUR(118, 217, 111, 255);

// "<prefix><index>", the index in decimal.
zString productId(const zString& prefix, int32_t index);
// The prefix text followed by the price to the nearest hundredth with two
// decimals: 12.5 gives "12.50", 4.99 gives "4.99".
zString priceLabel(const zString& pricePrefix, float price);

// Each pack's price and label from the service (0 and "NA" for products it
// does not know, or without a service) and its position: the named button
// "<buttonPrefix><i+1>" of the scene plus the origin.
void fillPacks(zArray<cStoreItem, cWeaponStats::kStoreItemsPerList>& packs, const zString& productPrefix,
               const cGlaControllerScene* scene, const zString& buttonPrefix, const zVec2f& origin);
// Each pack's label centred at its position plus the offset.
void drawLabels(zGfx2D* gfx, const zArray<cStoreItem, cWeaponStats::kStoreItemsPerList>& packs, zFont* font,
                const zVec2f& offset, const zRGBA& tint);

// Sends, never posts, a request for the product to the purchase service;
// false (nothing sent) without one.
bool requestPurchase(const zString& productId);

} // namespace storePacks
