#pragma once
// What the shop's pages and screens ask of the platform and the player
// stats: the device family, the platform's store, the current tank record,
// the button sounds, and opening a sub menu over a menu that then waits.

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>

class cBaseMenu;
class cPlayerTankRecord;
class cSubMenu;

namespace shop {

// The desktop family: slots unlock by level and unaffordable buttons are disabled.
bool onDesktop();
// The platform's store; false without a platform and on the desktop.
bool platformHasStore();
// The player stats' current tank record, or none.
cPlayerTankRecord* currentTank();
// The player's points and gold; 0 without stats.
int32_t playerPoints();
int32_t playerGold();

// A random button press or release sound of the common resources, played
// on the interface channel of the press (0) or the release (1).
void playPressSound();
void playReleaseSound();

// Opens the menu over the opener: the opener's subMenu, added to the
// opener's world object, the opener waiting in stateForward until it closes.
// With a layer gap, the menu's sort layer := the opener's minus the gap; 0
// leaves the menu's own. A menu that cannot be added (no world object) is
// deleted and false answered.
bool openOver(cBaseMenu& opener, cSubMenu* menu, int32_t layersInFront);

// The decimal number that follows the first skip characters, as the C
// library reads one (leading digits only); 0 when none follows.
int32_t numberAfter(const zString& action, size_t skip);
// The decimal text of the value.
zString decimal(int32_t value);

// Whether the point lies in the rectangle of that centre and size.
bool contains(const zVec2f& centre, const zVec2f& size, const zVec2f& point);

} // namespace shop
