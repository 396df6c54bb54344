/*
 * Keeps the viewport, scissor and framebuffer binding for the screen or a render target. Each
 * rectangle is cached with a top-left origin and converted to GL's bottom-left origin when it is
 * issued. setRenderTarget and setScreen reset the viewport to the full size of what is now bound
 * and reissue the cached rectangles, since the flip depends on the bound surface's height. Clear
 * colour, stencil and clear calls pass straight through, with the engine's flags mapped to GL
 * bits.
 */
#include "render/zRenderer_OGL.h"

#include "render/zScreen.h"
#include "render/zGLCalls.h"
#include "render/zRenderTarget_OGL.h"

// The height used to flip rectangles: the bound target's, else the screen's, and 0 when there is
// neither.
int32_t zRenderer_OGL::currentTargetHeight() const {
    if (zRenderTarget_OGL* target = m_renderTarget.get())
        return target->getHeight();
    return m_screen ? m_screen->getHeight() : 0;
}

void zRenderer_OGL::setViewport(const zRecti& rect) {
    // Skipped when unchanged; setRenderTarget writes m_viewport directly when it must reissue the
    // same rectangle.
    if (rect == m_viewport)
        return;
    m_viewport = rect;
    applyViewport();
}

// Only the screen is flipped; a render target is not.
void zRenderer_OGL::applyViewport() {
    int32_t y = m_viewport.y;
    if (!m_renderTarget.get())
        y = (m_screen ? m_screen->getHeight() : 0) - m_viewport.height - m_viewport.y;
    zGL::viewport(m_viewport.x, y, m_viewport.width, m_viewport.height);
}

const zRecti& zRenderer_OGL::getViewport() {
    return m_viewport;
}

void zRenderer_OGL::setScissor(const zRecti& rect) {
    if (rect == m_scissor)
        return;
    m_scissor = rect;
    // A scissor equal to the viewport clips nothing, so the test is switched off instead; the
    // comparison uses the viewport as it is at this moment.
    if (rect == m_viewport) {
        if (m_scissorEnabled)
            zGL::disable(GL_SCISSOR_TEST);
        m_scissorEnabled = false;
        return;
    }
    if (!m_scissorEnabled)
        zGL::enable(GL_SCISSOR_TEST);
    m_scissorEnabled = true;
    applyScissor();
}

void zRenderer_OGL::applyScissor() {
    // Flipped against the height of whatever is bound, target or screen: y 10 with height 50 on a
    // 480-high surface gives GL y 420.
    zGL::scissor(m_scissor.x, currentTargetHeight() - m_scissor.height - m_scissor.y, m_scissor.width,
                 m_scissor.height);
}

const zRecti& zRenderer_OGL::getScissor() {
    return m_scissor;
}

static float colourChannel(uint32_t packed, int shift) {
    const float value = (float)((packed >> shift) & 0xFF) / 255.0f;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

void zRenderer_OGL::setClearColour(uint32_t packedColour) {
    // The low byte goes to red, then green, blue and alpha, so 0xFF0000FF clears to opaque red.
    zGL::clearColor(colourChannel(packedColour, 0), colourChannel(packedColour, 8), colourChannel(packedColour, 16),
                    colourChannel(packedColour, 24));
}

void zRenderer_OGL::setClearStencil(int32_t value) {
    zGL::clearStencil(value);
}

void zRenderer_OGL::clear(uint32_t flags) {
    GLbitfield mask = 0;
    // Engine clear flags map to GL buffer bits one for one; flags with none of them set issue a
    // clear with an empty mask.
    if (flags & CLEAR_COLOUR)
        mask |= GL_COLOR_BUFFER_BIT;
    if (flags & CLEAR_DEPTH)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (flags & CLEAR_STENCIL)
        mask |= GL_STENCIL_BUFFER_BIT;
    zGL::clear(mask);
}

void zRenderer_OGL::setRenderTarget(zRenderTarget* target) {
    // A target whose framebuffer turned out incomplete is not used.
    zRenderTarget_OGL* wanted = nullptr;
    // A target of another kind, or one that is incomplete, counts as the screen.
    if (target && target->isKindOf(zRenderTarget_OGL::getStaticClass()))
        wanted = static_cast<zRenderTarget_OGL*>(target);
    if (wanted && !wanted->isComplete())
        wanted = nullptr;
    if (wanted == m_renderTarget.get())
        return;
    m_renderTarget = wanted;
    zGL::bindFramebuffer(wanted ? wanted->getFramebuffer() : m_defaultFramebuffer);
    // The size comes from the target itself, which is also a zScreen, or else from the screen.
    const zScreen* size = wanted ? static_cast<const zScreen*>(wanted) : m_screen;
    // Issued even when the rectangle is the cached one: the flip of the
    // viewport and of the scissor rectangle depend on what is bound.
    m_viewport = zRecti(0, 0, size ? size->getWidth() : 0, size ? size->getHeight() : 0);
    applyViewport();
    if (m_scissorEnabled)
        applyScissor();
    // Drops the current program and its cache entry, so the next drawMesh issues useProgram again.
    setShader(nullptr);
}

zRenderTarget* zRenderer_OGL::createRenderTarget(int32_t width, int32_t height, uint32_t flags) {
    // Unit 0 is made active and its cache entry forgotten, so the next bindTexture on unit 0
    // always reaches GL, whatever the constructor binds there.
    makeUnitZeroActive();
    return new zRenderTarget_OGL(this, width, height, flags);
}

void zRenderer_OGL::setScreen(zScreen* screen) {
    m_screen = screen;
    const int32_t width = screen ? screen->getWidth() : 0;
    const int32_t height = screen ? screen->getHeight() : 0;
    m_viewport = zRecti(0, 0, width, height);
    m_scissor = m_viewport;
    // Issued directly because setRenderTarget returns early when the target does not change, as
    // when going from screen to screen.
    zGL::viewport(0, 0, width, height);
    const bool isTarget = screen && screen->isKindOf(zRenderTarget::getStaticClass());
    setRenderTarget(isTarget ? static_cast<zRenderTarget*>(screen) : nullptr);
    // Disabled last so that any scissor reissued by setRenderTarget ends up off; m_scissor now
    // equals the viewport, which matches the disabled test.
    zGL::disable(GL_SCISSOR_TEST);
    m_scissorEnabled = false;
}

zRenderTarget_OGL* zRenderer_OGL::getRenderTarget() const {
    return m_renderTarget.get();
}
