/*
 * Holds the installed debug screen, a generation count bumped on every install, and the screen
 * font in file-level statics; a host uninstalls itself when destroyed.
 */
#include "gfx2d/debug/zDbgHost.h"

namespace {

zDbgHost* s_host = nullptr;
uint32_t s_generation = 0;
zFont* s_font = nullptr;

} // namespace

zDbgHost* zDbgHost::getInstance() {
    return s_host;
}

void zDbgHost::install(zDbgHost* host) {
    s_host = host;
    ++s_generation;
}

uint32_t zDbgHost::getGeneration() {
    return s_generation;
}

zFont* zDbgHost::getFont() {
    return s_font;
}

void zDbgHost::setFont(zFont* font) {
    s_font = font;
}

zDbgHost::~zDbgHost() {
    if (s_host == this)
        install(nullptr);
}
