#pragma once
// Where the game's layers are joined: the makers and hooks that lower
// layers declare for the calls that must climb get the higher layers'
// answers: the enemy objects made from definitions, what props and
// buildings ask of the effects, units and level, which objects break walls
// (every vehicle), and where taken pickups' icons fly on the HUD. The
// application wires them at its start, and the game's test program once
// before its cases. Wiring again changes nothing.

void wireGameLayers();
