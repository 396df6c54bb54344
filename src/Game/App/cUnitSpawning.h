#pragma once
// The placed units of a level: the player's tank at the "Player - Start"
// with the camera that follows it and the listener of the level's sounds,
// the placed vehicles and train cars ("Vehicle..." elements naming their
// definition in "Scene") and the enemies made from definitions ("Baddy - "
// elements, spawners excepted). Each is added to the layer. A vehicle or an
// enemy hears its patrol path ("Path", the layer's path object of that name
// or none) through its own dispatcher before it joins the layer, an enemy
// then its attack zone ("Attack Zone") by name.

class cGlaElementGameObj;
class cPlayerTank;
class cVehicleTD;
class cVorlashObject;
class zWorld2Layer;

// The tank named "PlayerTank", heading the element's negated rotation.
cPlayerTank* spawnPlayerTank(zWorld2Layer& layer, cGlaElementGameObj& element);
// On the enemy side, with the element's "Script"; none, silently, when "Scene" names no scene.
cVehicleTD* spawnPlacedVehicle(zWorld2Layer& layer, cGlaElementGameObj& element);
// Named after the element; none, with a log line, when the definition makes nothing.
cVorlashObject* spawnPlacedEnemy(zWorld2Layer& layer, cGlaElementGameObj& element);

// True when the element is one of these units, made or, as a "Vehicle"
// without a definition, silently not.
bool spawnUnit(zWorld2Layer& layer, cGlaElementGameObj& element);
