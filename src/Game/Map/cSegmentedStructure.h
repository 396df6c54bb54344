#pragma once
// Builds a wall, fence or hedge from a "Segmented Structure" path element of
// the level: a chain of cSegmentedObject pieces laid every 2 units along the
// path, each as thick as its type's intact picture is wide, with a black
// shadow cast down and right. The pictures are "res/segments/<type>-0N.png"
// and "res/segments/<type>-shadow0N.png", loaded from the current asset set
// without placeholders.

#include "core/zString.h"

class cGlaElementPath;
class zWorld2Layer;

// Adds the pieces to the layer. A structure that cannot be built (a "Type"
// outside the table, or a type without its intact picture or intact shadow)
// adds nothing and answers the load warning that names it; otherwise the
// answer is empty. A path without length builds nothing and says nothing.
zString buildSegments(cGlaElementPath& path, zWorld2Layer& layer);
