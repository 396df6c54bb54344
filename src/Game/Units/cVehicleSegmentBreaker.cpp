// Every vehicle, the player's tank and train cars included, breaks the wall
// pieces it touches; the walls learn it through the test installed here.

#include "Game/Map/cSegmentBreakers.h"
#include "Game/Units/cVehicleTD.h"

namespace {

bool isVehicle(const zWorld2Obj& object) { return object.isKindOf(cVehicleTD::getStaticClass()); }

[[maybe_unused]] const bool s_installed = (installSegmentBreakerTest(&isVehicle), true);

} // namespace
