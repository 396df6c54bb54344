#pragma once
// Events sent to the achievement and purchase services.

#include "core/zEvent.h"

class zEventSetAchievement : public zEvent {
    Z_DECLARE_CLASS(zEventSetAchievement)
public:
    zEventSetAchievement(const zString& name, float progress) : name(name), progress(progress) {}
    zString name;
    float progress;
};

class zEventShowLumiqorSlim : public zEvent {
    Z_DECLARE_CLASS(zEventShowLumiqorSlim)
public:
    explicit zEventShowLumiqorSlim(bool show) : show(show) {}
    bool show;
};

class zEventPurchase : public zEvent {
    Z_DECLARE_CLASS(zEventPurchase)
public:
    explicit zEventPurchase(const zString& productId) : productId(productId) {}
    zString productId;
};

// Sent back by a platform's store when a purchase ends.
class zEventPurchaseComplete : public zEvent {
    Z_DECLARE_CLASS(zEventPurchaseComplete)
public:
    explicit zEventPurchaseComplete(const zString& productId) : productId(productId) {}
    zString productId;
};
