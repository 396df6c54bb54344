/*
 * Describes a drawing surface by a rectangle at the origin, a fullscreen flag and a render context
 * pointer that the screen only stores and never deletes. The virtual setFullscreen and present are
 * the hooks that real surfaces override.
 */
#pragma once
// A surface the renderer draws into: the window, or an off-screen target.

#include "core/zObject.h"
#include "core/math/zRecti.h"

class zRenderContext;

class zScreen : public zObject {
    Z_DECLARE_CLASS(zScreen)
public:
    zScreen(int32_t width, int32_t height);
    ~zScreen() override;

    virtual void setFullscreen(bool on);
    virtual void present();

    zRenderContext* getRenderContext() const { return m_renderContext; }
    void setRenderContext(zRenderContext* context) { m_renderContext = context; }
    const zRecti& getRect() const { return m_rect; }
    int32_t getWidth() const { return m_rect.width; }
    int32_t getHeight() const { return m_rect.height; }
    bool isFullscreen() const { return m_fullscreen; }

protected:
    zRenderContext* m_renderContext = nullptr;
    zRecti m_rect;
    bool m_fullscreen = false;
};
