#pragma once
// Walks over an object and its descendants that scripts ask for.

class zClass;
class zWorld2Obj;

// Removes the object's first component of the class (or a derived one), then
// the first of each descendant, depth first.
void removeFirstComponentInTree(zWorld2Obj& object, const zClass* record);
