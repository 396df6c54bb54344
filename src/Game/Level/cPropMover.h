#pragma once
// The mover component of a prop that level scripts move, turn or fire: the
// object's own, or a new one added to it.

class cMoverController;
class zWorld2Obj;

cMoverController& propMoverOf(zWorld2Obj& object);
