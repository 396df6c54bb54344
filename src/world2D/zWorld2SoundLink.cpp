/*
 * Keeps the installed sound link in one file-local pointer, null until set.
 */
#include "world2D/zWorld2SoundLink.h"

namespace {
zWorld2SoundLink* s_soundLink = nullptr;
}

zWorld2SoundLink* getWorld2SoundLink() {
    return s_soundLink;
}

void setWorld2SoundLink(zWorld2SoundLink* link) {
    s_soundLink = link;
}
