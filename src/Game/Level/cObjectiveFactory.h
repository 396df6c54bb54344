#pragma once
// How the level loader makes objectives: one per game-object element of the
// level scene whose template is "Objective", in any case.

class cGlaElement;
class cObjective;

bool isObjectiveElement(const cGlaElement& element);
// A new objective named after the element, carrying a script component that
// runs the element's "Script" when that names a script. The caller adds it
// to the level layer.
cObjective* createObjective(const cGlaElement& element);
