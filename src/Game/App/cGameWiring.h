#pragma once
// Where the game's layers are joined: every call that climbs from a lower
// layer to a higher one goes through a maker or hook that a lower layer
// declares, and this installs the higher layers' answers: the enemy objects
// made from definitions, what props and buildings ask of the effects, units
// and level, which objects are the player's tank and the soldiers, the
// vehicles that break walls, where taken pickups' icons fly on the HUD, and
// the asset sets and loading screen the menu framework asks for. The application wires them at its start, and the game's test program
// once before its cases. Wiring again changes nothing.

void wireGameLayers();
