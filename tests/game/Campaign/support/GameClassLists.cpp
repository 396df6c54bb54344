/*
 * Holds the reach check's class tables as function-local statics, built on first call and returned
 * by reference, and the checks that read a census against them. classReached accepts a name seen
 * exactly, or, only for names in the bases list, any seen class record descending from it.
 * classesNotReached goes through the made-in-play list, then the bases, then the part names of the
 * parts table, returning the misses in that order.
 */
#include "game/Campaign/support/GameClassLists.h"

#include <algorithm>

namespace campaigntest {

const std::vector<const char*>& classesMadeInPlay() {
    // Each entry must equal the narrowed name of a class record, as seen compares whole strings; a
    // class here is reached only when an object of exactly that class was noted.
    static const std::vector<const char*> s_classes = {
    "cAnimal", "cArcingIcon", "cAreYouSureMessage", "cArtilleryShootingZone",
    "cArtilleryWatchtower", "cBGGlaAnimRenderable", "cBaddyCommandoDrops", "cBaddyControllerPlane",
    "cBaddySpawner", "cBazookaShell", "cBigShellCannon", "cBird", "cBloodSquirt", "cBomb",
    "cBoostPickedUpNotification", "cBuildingBit", "cBulletHit", "cBulletHittingGround", "cBulletPuff",
    "cBuyUpgradeScreen", "cClusterMine", "cCommandoDrop", "cCompassSet",
    "cControlOptionsMenu", "cControllerFixedGun", "cControllerSoldier", "cControllerTrain",
    "cControllerVehicle", "cControllerVehicleEndless", "cControllerVehicleFixedGun",
    "cConvoyManager", "cCreditsMenu", "cCriticalSpark", "cCriticalSparkSmall",
    "cDistanceArtilleryShot", "cDropItemPower", "cDropZone", "cDynamite",
    "cEULAMenu", "cEditDropSlotsMenu", "cEditMenu", "cEditUpgradesMenu", "cEffectDustyExplosion",
    "cEffectGenericExplosion", "cEffectHaystackExplosion", "cEffectLinearScaleGenExplosion", "cEnemyBigShell",
    "cEnemyDropZone", "cEnemyShell", "cExplosionArtillery", "cExplosionBigVehicle", "cExplosionBomb",
    "cExplosionDamageComponent", "cExplosionDynamite", "cExplosionElectrical", "cExplosionFuel",
    "cExplosionMine", "cExplosionOrdnance", "cExplosionPlaneBomb", "cExplosionRollingBomb", "cExplosionShell",
    "cExplosionSoldier", "cExplosionTracer", "cExplosionVehicle", "cExplosiveFragment", "cFireSource",
    "cFireStream", "cFireStreamEffect", "cFlamingFragment", "cFlightlessBirdController",
    "cFlyingBirdController", "cFragmentManager", "cFragmentRenderable", "cFrontEnd", "cGameCompleteScreen",
    "cGoodyPlaneAttack", "cGrazingAnimalController", "cGrenade", "cGround", "cGunCannon", "cGunFlameThrower",
    "cGunMiniGun", "cGunPlayerCannon", "cGunPlayerFlameThrower", "cGunPlayerMiniGun",
    "cGunPlayerRocketLauncher", "cGunRocketLauncher", "cHalfwayComic", "cHelpScreenStarter", "cHelpScreens",
    "cHidingArea", "cHidingZone", "cHud", "cHudTravellingIcon", "cKestoTobuMenu",
    "cLevelEndMenu", "cLevelEndZone", "cLevelEndZoneRenderer", "cLevelSelectMenu", "cLoadingScreen",
    "cMainMenu", "cMapControl", "cMine", "cMiniGunBullet", "cMissionFailedMenu", "cMouseRenderable",
    "cMoverController", "cMultiPower", "cNewObjectivesPopup", "cObjective", "cObjectiveNotification",
    "cObjectiveTargetDestroyCreator", "cObjectiveTargetDestroyEffect", "cObjectiveTimer", "cOptionsMenu",
    "cOverhangRenderable", "cPathObject", "cPauseMenu", "cPeanutGlaAnimRenderable", "cPickup",
    "cPickupBouncing", "cPickupMenu", "cPlane", "cPlaneAttackZone", "cPlaneBomb", "cPlaneBullet",
    "cPlanePickupController", "cPlayerCamera", "cPlayerMiniGunBullet", "cPlayerProxy", "cPlayerRocketShell",
    "cPlayerShell", "cPlayerStats", "cPlayerTank", "cPropObject", "cResetMenu", "cRespawnMenu", "cRifleBullet",
    "cRigidFragment", "cRocketPlume", "cRocketShell", "cRollingBomb", "cScrollingGlowRenderable",
    "cSegRenderable", "cSegmentedObject", "cSensorZone", "cShadowProjector", "cSoldier",
    "cSplashNew", "cSquished", "cSupplyCrate", "cSupplyDrop", "cTankPowerCannonFlare", "cTankPowerFlamerFlare",
    "cTankSpeedTrailRenderable", "cTankTrackDecal", "cTankTrackDecalFading", "cTestApp", "cTimedDestroy",
    "cTimedKillAll", "cTrain", "cTutorialPopup", "cVehicleBit", "cVehicleTD", "cVolumeMenu",
    "cVorlashGlaRenderable", "cVorlashLayer", "cVorlashObject", "cWaterDetectionZone", "cWaterRenderable",
    "cWeaponBazooka", "cWeaponFlameThrower", "cWeaponPlaneItems", "cWeaponPlaneMinigun", "cWeaponRifle",
    "cWeaponThrown", "cWorldController", "cZone",
    };
    return s_classes;
}

const std::vector<const char*>& classesOnlyBases() {
    // These are reached only through seenDerivedFrom, which follows the base chains of recorded
    // objects' classes; a part class, noted by name and not by record, never reaches a base.
    static const std::vector<const char*> s_classes = {
        "cAnimalController", "cBaddyController", "cBaseMenu", "cDepthObject",
        "cExplosion",        "cFixedGun",        "cQuadRenderable", "cSubMenu",
    };
    return s_classes;
}

const std::vector<ClassCensus::Part>& classesMadeAsParts() {
    // The vehicle controllers hold their driver and gunner, the fixed gun's
    // and train's controllers a gunner; every path walker (the vehicle and
    // soldier drivers) holds its path request.
    static const std::vector<ClassCensus::Part> s_parts = {
        {"cControllerVehicleDriver", "cControllerVehicle"},
        {"cControllerVehicleDriver", "cControllerVehicleEndless"},
        {"cControllerVehicleDriver", "cControllerVehicleFixedGun"},
        {"cControllerVehicleGunner", "cControllerVehicle"},
        {"cControllerVehicleGunner", "cControllerVehicleEndless"},
        {"cControllerVehicleGunner", "cControllerVehicleFixedGun"},
        {"cControllerVehicleGunner", "cControllerTrain"},
        {"cControllerVehicleGunner", "cControllerFixedGun"},
        {"cPathTask", "cControllerVehicleDriver"},
        {"cPathTask", "cControllerSoldier"},
    };
    return s_parts;
}

const std::vector<LeftOutClass>& classesLeftOut() {
    // classReached and classesNotReached never read this list, so a class here is not reported
    // however a run goes; each reason is plain text.
    static const std::vector<LeftOutClass> s_classes = {
        {"cPlayerControlsJoystickTouch", "the on-screen sticks: the desktop plays with keys, mouse and pads"},
        {"cCircleRenderable", "the on-screen sticks' circles, made only by the sticks"},
        {"cBuyGoldScreen", "the gold store: this platform has no store, so it is never offered"},
        {"cBuyPointsScreen", "the points store: this platform has no store, so the shop offers no GET POINTS"},
        {"cDbgHitPoints", "a debug overlay: no level, factory or menu of the game makes it"},
        {"cDbgShowHealth", "a debug overlay: no level, factory or menu of the game makes it"},
        {"cShowingMoneyPopup", "the money popup: the main menu opens it only while the display settings' money flag "
                               "is set, and nothing in the game sets it (the save file holds no money to announce)"},
        {"cInvalidPolygon", "made for a collision shape the physics refuses: every level of the list loads without one"},
    };
    return s_classes;
}

const std::vector<const char*>& engineClassesNamedLikeTheGames() {
    // Like the left-out list, this one plays no part in classReached or classesNotReached.
    static const std::vector<const char*> s_classes = {"cTimedDelete", "cTimedEnable"};
    return s_classes;
}

bool classReached(const ClassCensus& census, const char* name) {
    if (census.seen(name))
        return true;
    const auto& bases = classesOnlyBases();
    // find_if compares contents through std::string, as the list holds character pointers whose ==
    // would compare addresses.
    const bool onlyBase =
        std::find_if(bases.begin(), bases.end(), [&](const char* base) { return std::string(base) == name; }) !=
        bases.end();
    // The derived-class route is open only to bases: an unseen made-in-play class is not reached
    // through a subclass of it that was seen.
    return onlyBase && census.seenDerivedFrom(name);
}

std::vector<std::string> classesNotReached(const ClassCensus& census) {
    std::vector<std::string> missing;
    const auto check = [&](const char* name) {
        if (!classReached(census, name))
            missing.push_back(name);
    };
    for (const char* name : classesMadeInPlay())
        check(name);
    for (const char* name : classesOnlyBases())
        check(name);
    // A part already missing is skipped, so cControllerVehicleGunner, listed under five owners, is
    // reported at most once; a reached part is merely checked again.
    for (const ClassCensus::Part& part : classesMadeAsParts())
        if (std::find(missing.begin(), missing.end(), part.part) == missing.end())
            check(part.part);
    return missing;
}

} // namespace campaigntest
