#pragma once
// Optional platform services: achievements, a store and a publisher's
// service. Each has at most one instance; callers test for it and skip the
// step when there is none. This platform creates none of them.

#include "core/zEventHandlerObject.h"

#include <vector>

struct zAchievementRecord {
    zString name;
    zString description;
};

class zAchievementSystem : public zEventHandlerObject {
    Z_DECLARE_CLASS(zAchievementSystem)
public:
    zAchievementSystem();
    ~zAchievementSystem() override;
    static zAchievementSystem* getInstance();

    // Takes ownership.
    void addAchievement(zAchievementRecord* record) { m_achievements.push_back(record); }
    const std::vector<zAchievementRecord*>& getAchievements() const { return m_achievements; }

    // Platform hooks: the service's achievements screen and a leaderboard by
    // name. This platform has neither: both do nothing.
    virtual void showAchievements(bool show) { (void)show; }
    virtual void showLeaderboard(const zString& name) { (void)name; }

private:
    std::vector<zAchievementRecord*> m_achievements;
};

struct zPurchaseProduct {
    zString identifier;
    zString title;
    zString description;
    zString priceText;
    float price = 0.0f;
};

class zPurchaseSystem : public zEventHandlerObject {
    Z_DECLARE_CLASS(zPurchaseSystem)
public:
    zPurchaseSystem();
    ~zPurchaseSystem() override;
    static zPurchaseSystem* getInstance();

    // Takes ownership.
    void addProduct(zPurchaseProduct* product) { m_products.push_back(product); }
    // The first product whose identifier matches exactly, or null.
    virtual zPurchaseProduct* findProduct(const zString& identifier) const;
    virtual bool canPurchase() const { return true; }

private:
    std::vector<zPurchaseProduct*> m_products;
};

class zPublisherSystem : public zEventHandlerObject {
    Z_DECLARE_CLASS(zPublisherSystem)
public:
    zPublisherSystem();
    ~zPublisherSystem() override;
    static zPublisherSystem* getInstance();
};
