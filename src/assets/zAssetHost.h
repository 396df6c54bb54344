#pragma once
// What asset sets and the loader need from the engine above them: the
// loader, the renderer, the half-resolution flag, the loading-frame pump and
// the stack of current asset sets. The engine installs itself as the host.

#include <cstdint>
#include <vector>

class zAssetLoader;
class zAssetManager;
class zRenderer;

class zAssetHost {
public:
    // The installed host, or null.
    static zAssetHost* getInstance();
    // Null uninstalls.
    static void install(zAssetHost* host);

    virtual ~zAssetHost();

    virtual zAssetLoader* getAssetLoader() = 0;
    virtual zRenderer* getAssetRenderer() = 0;
    // Images bound for atlas pages are packed at half size.
    virtual bool getSpriteAtlasPacking() const = 0;
    // One application update and draw, presented.
    virtual void pumpLoadingFrame() = 0;
    // Told as long loads go on; a host may show a loading frame.
    virtual void loadingProgress() {}
    // Tells the installed host, if any.
    static void reportLoadingProgress();

    void pushAssetManager(zAssetManager* set) { m_assetSets.push_back(set); }
    // Removes the top set; an empty stack stays empty.
    void popAssetManager();
    // Takes every entry of a set that is going away off the stack.
    void forgetAssetManager(zAssetManager* set);
    // The top set, or null.
    zAssetManager* getCurrentAssetManager() const;

private:
    std::vector<zAssetManager*> m_assetSets;
};
