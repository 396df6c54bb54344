#pragma once
// The points store on the scene "BuyPointsScreen": four packs of points with
// the prices the platform's purchase service reports. Choosing one sends the
// request "buyPoints<n>" to the service and closes at once; without a
// service nothing is sent and it closes all the same.

#include "Game/UI/menu/cSubMenu.h"

class cBuyPointsScreen : public cSubMenu {
    Z_DECLARE_CLASS(cBuyPointsScreen)
public:
    // The opener puts it this many layers in front of itself.
    static constexpr int32_t LAYERS_IN_FRONT = 2;
    static const char16_t* const PRODUCT_PREFIX;

    explicit cBuyPointsScreen(cBaseMenu* parent);

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;

private:
    void onWorldInitialise(zEventWorldInitialise* event);

    // "PricePos" minus "BuyPointsBtn1".
    zVec2f m_priceOffset;
};
