#pragma once
// The placed units of a level: the player's tank at the "Player - Start"
// with the camera that follows it and the listener of the level's sounds,
// the placed vehicles and train cars ("Vehicle..." elements naming their
// definition in "Scene") and the enemies made from definitions ("Baddy - "
// elements, spawners excepted). Each is added to the layer.

class cGlaElementGameObj;
class cPlayerTank;
class zWorld2Layer;

// The tank named "PlayerTank", heading the element's negated rotation.
cPlayerTank* spawnPlayerTank(zWorld2Layer& layer, cGlaElementGameObj& element);

// True when the element is one of these units, made or, as a "Vehicle"
// without a definition, silently not.
bool spawnUnit(zWorld2Layer& layer, cGlaElementGameObj& element);
