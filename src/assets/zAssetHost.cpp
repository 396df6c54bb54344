#include "assets/zAssetHost.h"

#include <algorithm>

namespace {
zAssetHost* s_host = nullptr;
}

zAssetHost* zAssetHost::getInstance() {
    return s_host;
}

void zAssetHost::install(zAssetHost* host) {
    s_host = host;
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
    m_assetSets.erase(std::remove(m_assetSets.begin(), m_assetSets.end(), set), m_assetSets.end());
}
