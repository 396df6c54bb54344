// The catalogue of game events: class records, constructors, and which
// classes keep their class and fields when posted.

#include "Game/Base/events/cGameEvents.h"

#include "core/zEventHandlerObject.h"
#include "core/zEventHandlerT.h"
#include "core/zEventPostQueue.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One event class: its name, its class record, a maker that returns a new event of that class, and
// whether a clone keeps that class.
struct CatalogueEntry {
    const char* name;
    zClass* record;
    std::function<zEvent*()> make;
    bool posted;
};

// Stringises T for the name and forwards the remaining arguments to T's constructor inside a
// capture-less lambda. Each call to make yields a new event that the caller owns.
#define ENTRY(T, posted, ...) \
    CatalogueEntry { #T, T::getStaticClass(), []() -> zEvent* { return new T(__VA_ARGS__); }, posted }

const std::vector<CatalogueEntry>& catalogue() {
    // v must have static storage, because the capture-less lambdas can name it only for that
    // reason.
    static const zVec2f v(1.0f, 2.0f);
    // Built once on the first call; every test then sees the same entries.
    static const std::vector<CatalogueEntry> entries = {
        ENTRY(cEventTakeDamage, false, 1.0f, v, v, 0, 2),
        ENTRY(cEventBeenDamaged, false, 1.0f),
        ENTRY(cEventDestroy, false, v, v, 1, false),
        ENTRY(cEventObjectDestroyed, false),
        ENTRY(cEventBuildingBitDestroyed, false),
        ENTRY(cEventNeighbourDestroyed, false, true),
        ENTRY(cEventAlertToEnemy, false, nullptr),
        ENTRY(cEventEnemyAlert, false, v, v),
        ENTRY(cEventSpawnedObjectDestroyed, false, nullptr),
        ENTRY(cEventPlayerDestroyed, false),
        ENTRY(cEventSetInitialTarget, false, nullptr),
        ENTRY(cEventSetPatrolPath, false, nullptr),
        ENTRY(cEventSetAttackZone, false, u"Zone"),
        ENTRY(cEventSetSpawnPath, false, nullptr, nullptr),
        ENTRY(cEventSetSpawner, false, nullptr, v, v),
        ENTRY(cEventSetConvoy, false, nullptr),
        ENTRY(cEventSetConvoyTarget, false, v, 0.5f),
        ENTRY(cEventSetConvoyTargetOnPath, false, 0.5f),
        ENTRY(cEventConvoyDestroyed, false),
        ENTRY(cConvoyReachedEnd, false),
        ENTRY(cEventPropaganda, false),
        ENTRY(cEventSetEnemy, false, nullptr),
        ENTRY(cEventPlayerEnteredAttackZone, false, v),
        ENTRY(cEventPlayerLeftAttackZone, false),
        ENTRY(cEventPlayGunAnim, false, u"Fire"),
        ENTRY(cEventMovementDone, false),
        ENTRY(cEventPlayerEnteredZone, false),
        ENTRY(cEventPlayerLeftZone, false),
        ENTRY(cEventConvoyEnteredZone, false),
        ENTRY(cEventConvoyLeftZone, false),
        ENTRY(cEventObjectiveTimedOut, false),
        ENTRY(cEventActivateObjective, false),
        ENTRY(cEventObjectiveActivated, false, nullptr),
        ENTRY(cEventShowNewObjective, false, nullptr, true),
        ENTRY(cEventShowObjectiveObjectDestroyed, false, nullptr),
        ENTRY(cEventObjectiveComplete, false, nullptr, u"Done"),
        ENTRY(cEventObjectiveFailed, false, nullptr, u"Lost"),
        ENTRY(cEventStopObjectiveTimer, false, nullptr),
        ENTRY(cEventNewObjectivePopGone, false),
        ENTRY(cEventGotEndingLevel, false, true),
        ENTRY(cEventActivateBoost, false, 1),
        ENTRY(cEventSwitchWeapon, false, 2),
        ENTRY(cEventDeactivateFlashingPower, false, 3),
        ENTRY(cEventFlashPickup, false, 3, 0xffffffu),
        ENTRY(cEventPickedUpCoins, false, 10),
        ENTRY(cEventPickedUpAirstrike, false, 17),
        ENTRY(cEventIncrementBombCount, false, 1),
        ENTRY(cEventIncrementIntelCount, false),
        ENTRY(cEventIncrementLifeCount, false),
        ENTRY(cEventFlashHealthBar, false),
        ENTRY(cEventRefreshStuff, false, 3),
        ENTRY(cEventShowTutorialPopup, false, 4),
        ENTRY(cEventControlsChanged, false, nullptr),
        ENTRY(cEventPauseGame, false),
        ENTRY(cEventLoadSplash, true),
        ENTRY(cEventLoadMenu, true, 2),
        ENTRY(cEventGameComplete, true),
        ENTRY(zEventLoadLevel, true, u"res/levels/levels.cgla", u"endless1"),
        ENTRY(zEventRestartLevel, true),
        ENTRY(zEventLoadNextLevel, true),
    };
    return entries;
}

#undef ENTRY

TEST(GameEvents, EveryClassIsRegisteredUnderItsNameWithZEventAsBaseAndNoFactory) {
    // Classes are registered before any lookup, since findClass and createByName search the
    // registered set.
    zClass::registerAll();
    // The count pins the catalogue's size; adding or removing an entry must change this number.
    ASSERT_EQ(catalogue().size(), 60u);
    for (const CatalogueEntry& entry : catalogue()) {
        SCOPED_TRACE(entry.name);
        // Each class is found under its own name and derives directly from zEvent. It is not
        // abstract, it cannot be made by name, and an instance reports this same record.
        EXPECT_EQ(toNarrow(entry.record->getName()), entry.name);
        EXPECT_EQ(zClass::findClass(zString(entry.name)), entry.record);
        EXPECT_EQ(entry.record->getBase(), zEvent::getStaticClass());
        EXPECT_FALSE(entry.record->isAbstract());
        EXPECT_EQ(zClass::createByName(zString(entry.name)), nullptr);
        std::unique_ptr<zEvent> event(entry.make());
        EXPECT_EQ(event->getClass(), entry.record);
    }
}

// Classes marked posted clone as themselves. Every other class clones as a plain zEvent, and the
// event's name survives in both cases.
TEST(GameEvents, OnlyTheFlowEventsCopyThemselvesAndTheirNameForPosting) {
    for (const CatalogueEntry& entry : catalogue()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<zEvent> event(entry.make());
        event->setName(u"sent");
        std::unique_ptr<zObject> copy(event->clone());
        EXPECT_EQ(copy->getClass(), entry.posted ? entry.record : zEvent::getStaticClass());
        EXPECT_EQ(toNarrow(copy->getName()), "sent");
    }

    // A clone keeps its fields too: SCREEN_LEVEL_SELECT reads back as 2, and both level strings
    // are copied.
    cEventLoadMenu menu(cEventLoadMenu::SCREEN_LEVEL_SELECT);
    std::unique_ptr<zObject> menuCopy(menu.clone());
    EXPECT_EQ(static_cast<cEventLoadMenu*>(menuCopy.get())->screen, 2);
    zEventLoadLevel load(u"a.cgla", u"b");
    std::unique_ptr<zObject> loadCopy(load.clone());
    EXPECT_EQ(toNarrow(static_cast<zEventLoadLevel*>(loadCopy.get())->levelsFile), "a.cgla");
    EXPECT_EQ(toNarrow(static_cast<zEventLoadLevel*>(loadCopy.get())->levelName), "b");
}

// Receives posted level loads and keeps what they carried.
class LoadLevelReceiver : public zEventHandlerObject {
public:
    LoadLevelReceiver() {
        // Adds a typed handler that routes zEventLoadLevel to onLoadLevel.
        registerEventHandler(addEventHandler(
            new zEventHandlerT<LoadLevelReceiver, zEventLoadLevel>(this, &LoadLevelReceiver::onLoadLevel)));
    }
    void onLoadLevel(zEventLoadLevel* event) {
        // The two strings are joined with "|" so one comparison checks both fields.
        received.push_back(toNarrow(event->levelsFile) + "|" + toNarrow(event->levelName));
    }
    std::vector<std::string> received;
};

// The event is changed and then destroyed at the end of the scope, before the flush, yet the
// receiver gets the original strings. So postEvent must keep its own copy taken at the time of
// posting.
TEST(GameEvents, APostedLevelLoadCarriesItsOwnCopiesOfTheSendersStrings) {
    LoadLevelReceiver receiver;
    {
        zEventLoadLevel event(u"res/levels/levels.cgla", u"endless1");
        receiver.postEvent(&event);
        event.levelsFile = u"other.cgla";
        event.levelName = u"other";
    }
    // Posting alone delivers nothing; delivery happens only in flushPostedEvents.
    EXPECT_TRUE(receiver.received.empty()) << "delivered only by the flush";
    flushPostedEvents();
    EXPECT_EQ(receiver.received, (std::vector<std::string>{"res/levels/levels.cgla|endless1"}));
}

TEST(GameEvents, ConstructorsFillTheFieldsAndTheirDefaults) {
    const zVec2f direction(0.0f, 1.0f), hit(3.0f, 4.0f);
    // FLAG_DIRECT_HIT | FLAG_CRITICAL reads as 10. The five-argument constructor leaves extra1 and
    // extra2 at 0.
    cEventTakeDamage plain(5.0f, direction, hit, cEventTakeDamage::KIND_BULLET,
                           cEventTakeDamage::FLAG_DIRECT_HIT | cEventTakeDamage::FLAG_CRITICAL);
    EXPECT_EQ(plain.amount, 5.0f);
    EXPECT_EQ(plain.hitPosition.x, 3.0f);
    EXPECT_EQ(plain.extra1, 0.0f);
    EXPECT_EQ(plain.extra2, 0.0f);
    EXPECT_EQ(plain.flags, 10);
    // The seven-argument constructor fills extra1 and extra2; KIND_EXPLOSION reads as 1 and
    // FLAG_FALL_OFF as 16.
    cEventTakeDamage full(5.0f, direction, hit, 0.25f, 0.75f, cEventTakeDamage::KIND_EXPLOSION,
                          cEventTakeDamage::FLAG_FALL_OFF);
    EXPECT_EQ(full.extra1, 0.25f);
    EXPECT_EQ(full.extra2, 0.75f);
    EXPECT_EQ(full.damageKind, 1);
    EXPECT_EQ(full.flags, 16);

    // Default constructors leave the object pointers null, and extraction false.
    EXPECT_EQ(cEventPlayerDestroyed().respawnProxy, nullptr);
    cEventShowNewObjective scripted;
    EXPECT_EQ(scripted.objective, nullptr);
    EXPECT_FALSE(scripted.extraction);
    cEventFlashPickup flash(3, 0xffffffu);
    // The flash constructor sets active, and it keeps the colour as given.
    EXPECT_TRUE(flash.active);
    EXPECT_EQ(flash.colour, 0xffffffu);
    // The airstrike constructor fills in a fixed plane name.
    EXPECT_EQ(toNarrow(cEventPickedUpAirstrike(5).plane), "Lancaster");
}

// The events hold the objective weakly. Deleting it makes both events' references read null, while
// the text stays intact.
TEST(GameEvents, AnObjectiveHeldWeaklyReadsNoneOnceItIsGone) {
    auto* objective = new zWorld2Obj();
    cEventObjectiveComplete complete(objective, u"All clear");
    cEventStopObjectiveTimer stop(objective);
    EXPECT_EQ(complete.objective.get(), objective);
    delete objective;
    EXPECT_EQ(complete.objective.get(), nullptr);
    EXPECT_EQ(stop.objective.get(), nullptr);
    EXPECT_EQ(toNarrow(complete.text), "All clear");
}

} // namespace
