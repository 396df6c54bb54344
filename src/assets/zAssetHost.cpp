/*
 * Holds one process-wide host pointer and sends the 2D batchers' effect loading through it.
 * install stores the host and registers loadEffectThroughHost with zGfx2D, so each effect load
 * uses whichever host is installed at that moment. A destroyed host clears the pointer only while
 * it is still the installed one.
 */
#include "assets/zAssetHost.h"

#include "assets/zAssetLoader.h"
#include "gfx2d/zGfx2D.h"

#include <algorithm>

namespace {

zAssetHost* s_host = nullptr;

// The 2D batchers' built-in effects come from the installed host's loader,
// cached and shared like every other shader.
bool loadEffectThroughHost(const zString& name, zShader*& effect) {
    // With no host or no loader this answers false and leaves effect untouched; otherwise it
    // answers true even when loadShader gave null.
    zAssetLoader* loader = s_host ? s_host->getAssetLoader() : nullptr;
    if (!loader)
        return false;
    effect = loader->loadShader(name);
    return true;
}

} // namespace

zAssetHost* zAssetHost::getInstance() {
    return s_host;
}

void zAssetHost::install(zAssetHost* host) {
    s_host = host;
    zGfx2D::setEffectLoader(&loadEffectThroughHost);
}

zAssetHost::~zAssetHost() {
    if (s_host == this)
        s_host = nullptr;
}

void zAssetHost::popAssetManager() {
    if (!m_assetSets.empty())
        m_assetSets.pop_back();
}

zAssetManager* zAssetHost::getCurrentAssetManager() const {
    return m_assetSets.empty() ? nullptr : m_assetSets.back();
}

void zAssetHost::forgetAssetManager(zAssetManager* set) {
    // Erase-remove drops every occurrence of the set, not only the top one.
    m_assetSets.erase(std::remove(m_assetSets.begin(), m_assetSets.end(), set), m_assetSets.end());
}

void zAssetHost::reportLoadingProgress() {
    if (s_host)
        s_host->loadingProgress();
}
