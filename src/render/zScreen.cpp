/*
 * Stores the screen rectangle at the origin; fullscreen and present do nothing here.
 */
#include "render/zScreen.h"

Z_DEFINE_CLASS(zScreen, zObject);

zScreen::zScreen(int32_t width, int32_t height) : m_rect(0, 0, width, height) {}

zScreen::~zScreen() = default;

void zScreen::setFullscreen(bool) {}

void zScreen::present() {}
