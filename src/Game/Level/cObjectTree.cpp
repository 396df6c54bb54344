#include "Game/Level/cObjectTree.h"

#include "world2D/zWorld2Obj.h"

void removeFirstComponentInTree(zWorld2Obj& object, const zClass* record) {
    if (zComponent* component = object.findComponent(record))
        object.removeComponent(component);
    // Removing a component never changes the children; the copy keeps the walk safe all the same.
    const std::vector<zWorld2Obj*> children = object.getChildren();
    for (zWorld2Obj* child : children)
        removeFirstComponentInTree(*child, record);
}
