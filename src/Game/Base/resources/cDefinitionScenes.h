#pragma once
// Scenes that level elements name: in the element's own set, else among the
// current level's object definitions ("res/objects/objects.cgla").

#include "core/zString.h"

class cGlaElement;
class cGlaScene;
class cGlaSceneState;
class cGlaSet;

// The current level's object definitions; none outside a level.
cGlaSet* levelObjectDefinitions();
// The scene the element's property names, or none: a scene reference
// found in the element's own set, else the scene of the reference's (or of
// a text property's) name among the object definitions.
cGlaScene* findElementScene(const cGlaElement& element, const zString& key);
// One of the scene's states of the name, picked at random (a definition's
// "Destroyed" and "Fragments" states come in variants); none when it has none.
cGlaSceneState* randomStateNamed(const cGlaScene& scene, const zString& name);
