#include "Game/Base/cPathGridLink.h"

namespace {

cPathGridLink* s_link = nullptr;

} // namespace

void cPathGridLink::install(cPathGridLink* link) { s_link = link; }

cPathGridLink* cPathGridLink::get() { return s_link; }
