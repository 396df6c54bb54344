#pragma once
// Installs the makers of vehicles and train cars from their object
// definitions ("Vehicle - Def", "Train - Def") for createBaddyFromDef.

void installVehicleMakers();
