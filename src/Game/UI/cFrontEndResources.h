#pragma once
// The front end's resource record: its scene set and, per entry of the level
// list, a thumbnail and a loading picture (none where a picture is
// missing). The asset set holds the assets; the record owns only its lists.
// One record at a time, reached through gFrontEndResources while the front
// end is loaded; the front end makes and fills it.

#include <vector>

class cGlaSet;
class zSprite;

class cFrontEndResources {
public:
    cGlaSet* frontEndSet = nullptr;
    std::vector<zSprite*> levelThumbnails;
    std::vector<zSprite*> loadingGraphics;
};

// The current record, or none.
extern cFrontEndResources* gFrontEndResources;
