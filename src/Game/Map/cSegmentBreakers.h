#pragma once
// Which objects break a wall piece they touch: any vehicle, the player's
// tank included. Vehicles live above the walls, so their layer installs the
// test; until it does, nothing breaks a wall.

class zWorld2Obj;

using cSegmentBreakerTest = bool (*)(const zWorld2Obj& object);

// Null uninstalls.
void installSegmentBreakerTest(cSegmentBreakerTest test);
cSegmentBreakerTest getSegmentBreakerTest();
// False while no test is installed.
bool breaksSegments(const zWorld2Obj& object);
