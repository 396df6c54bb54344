/*
 * Base render context: keeps the screen without owning it, deletes its renderer on destruction,
 * and ignores vsync requests.
 */
#include "platform/zRenderContext.h"

#include "render/zRenderer.h"

Z_DEFINE_ABSTRACT_CLASS(zRenderContext, zObject);

zRenderContext::zRenderContext(zScreen* screen) : m_screen(screen) {}

zRenderContext::~zRenderContext() {
    delete m_renderer;
    m_renderer = nullptr;
}

void zRenderContext::setVSync(bool) {}
