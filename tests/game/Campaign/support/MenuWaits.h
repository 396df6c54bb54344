#pragma once
// Waiting on the HUD layer's menus as a player waits on screens: until one
// runs, stands still after its slide, or is gone.

#include "core/zString.h"

class cBaseMenu;
class zClass;

namespace campaigntest {

class CampaignSession;

// Updates a screen is given to come, settle or go.
constexpr int32_t kScreenUpdates = 1800;

// The running menu of the class on the HUD layer (of several, the one that runs), or none.
cBaseMenu* runningMenu(CampaignSession& session, const zClass* menuClass);
bool waitForRunning(CampaignSession& session, const zClass* menuClass);
bool waitUntilGone(CampaignSession& session, const zClass* menuClass);
// A menu runs while it still slides in: the click waits until it stands still.
bool standsStill(CampaignSession& session, const cBaseMenu& menu);
// Clicks the action on the running menu of the class once it stands still.
bool clickOn(CampaignSession& session, const zClass* on, const zString& action);
// Clicks the action on the running menu of the class, then waits until the
// menu of the next class runs.
bool clickThrough(CampaignSession& session, const zClass* on, const zString& action, const zClass* next);

} // namespace campaigntest
