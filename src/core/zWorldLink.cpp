#include "core/zWorldLink.h"

namespace {
zWorldLink* s_worldLink = nullptr;
}

zWorldLink* getWorldLink() {
    return s_worldLink;
}

void setWorldLink(zWorldLink* link) {
    s_worldLink = link;
}
