#include "core/zEventHandlerT.h"
#include "platform/zApplication.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"
#include "support/ScriptBindingSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformServicesTest, NoServiceExistsOnThisPlatform) {
    EXPECT_EQ(zAchievementSystem::getInstance(), nullptr);
    EXPECT_EQ(zPurchaseSystem::getInstance(), nullptr);
    EXPECT_EQ(zPublisherSystem::getInstance(), nullptr);
}

TEST(PlatformServicesTest, InstancesRecordThemselves) {
    {
        zAchievementSystem achievements;
        zPublisherSystem publisher;
        achievements.addAchievement(new zAchievementRecord{u"first", u"x"});
        EXPECT_EQ(zAchievementSystem::getInstance(), &achievements);
        EXPECT_EQ(zPublisherSystem::getInstance(), &publisher);
    }
    EXPECT_EQ(zAchievementSystem::getInstance(), nullptr);
    EXPECT_EQ(zPublisherSystem::getInstance(), nullptr);
}

TEST(PlatformServicesTest, FindProductIsExact) {
    zPurchaseSystem store;
    EXPECT_EQ(store.findProduct(u"tank"), nullptr); // empty list
    store.addProduct(new zPurchaseProduct{u"tank", u"", u"", u"", 1.0f});
    store.addProduct(new zPurchaseProduct{u"tank2", u"", u"", u"", 2.0f});
    ASSERT_NE(store.findProduct(u"tank"), nullptr);
    EXPECT_EQ(store.findProduct(u"tank")->price, 1.0f);
    EXPECT_EQ(store.findProduct(u"Tank"), nullptr);
    EXPECT_EQ(store.findProduct(u"tan"), nullptr);
    EXPECT_TRUE(store.canPurchase());
}

struct AchievementListener : zEventHandlerObject {
    AchievementListener() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<AchievementListener, zEventSetAchievement>(this, &AchievementListener::onSet)));
    }
    void onSet(zEventSetAchievement* e) { received = e->name; }
    zString received;
};

TEST(PlatformServicesTest, EventsReachTheServiceDispatcher) {
    AchievementListener service;
    zEventSetAchievement set(u"ace", 100.0f);
    service.sendEvent(&set);
    EXPECT_EQ(service.received, zString(u"ace"));
    zObject* copy = set.clone(); // services' events do not survive copying
    EXPECT_EQ(copy->getClass(), zEvent::getStaticClass());
    delete copy;
}

TEST(PlatformServicesTest, ServiceClassesAreBoundForScripts) {
    zClass::registerAll();
    for (const char* name : {"zAchievementSystem", "zPurchaseSystem", "zPublisherSystem"}) {
        EXPECT_EQ(scriptParentOf(name), std::optional<std::string>("zEventHandlerObject")) << name;
    }
}

TEST(ApplicationTest, BaseOperationsDoNothing) {
    zApplication app;
    zTimeInfo time;
    app.update(time);
    app.draw();
    app.onActivate();
    app.onDeactivate();
    app.onScreenSize(640, 480);
    EXPECT_FLOAT_EQ(time.timeStep, 1.0f / 60.0f);
    EXPECT_EQ(app.getClass()->getBase(), zEventHandlerObject::getStaticClass());
}

} // namespace
