#pragma once
// Ties the renderer to the screen it draws into, and owns the renderer.

#include "core/zObject.h"

class zRenderer;
class zScreen;

class zRenderContext : public zObject {
    Z_DECLARE_CLASS(zRenderContext)
public:
    explicit zRenderContext(zScreen* screen);
    // Deletes the renderer.
    ~zRenderContext() override;
    zRenderContext(const zRenderContext&) = delete;
    zRenderContext& operator=(const zRenderContext&) = delete;

    // Swaps synchronised with the display, or not.
    virtual void setVSync(bool on);

    zScreen* getScreen() const { return m_screen; }
    // Null when the context could not be made: nothing may draw then.
    zRenderer* getRenderer() const { return m_renderer; }
    bool hasRenderer() const { return m_renderer != nullptr; }

protected:
    zScreen* m_screen; // not owned
    zRenderer* m_renderer = nullptr;
};
