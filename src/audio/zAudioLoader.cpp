#include "audio/zAudioLoader.h"

#include "audio/zAudioData.h"
#include "files/zFile.h"

namespace {
const int kReadMode = 0;
} // namespace

zAudioData* zAudioLoader::loadFile(const zString& path) {
    zFile file;
    if (!file.open(path, kReadMode))
        return nullptr;
    zAudioData* data = load(file);
    file.close();
    return data;
}

void zAudioLoaderManager::registerLoader(std::unique_ptr<zAudioLoader> loader) {
    if (!loader)
        return;
    std::vector<zString> extensions;
    loader->getExtensions(extensions);
    for (const zString& extension : extensions)
        m_byExtension[extension] = loader.get();
    m_loaders.push_back(std::move(loader));
}

zAudioLoader* zAudioLoaderManager::findLoader(const zString& extension) const {
    auto found = m_byExtension.find(extension);
    return found == m_byExtension.end() ? nullptr : found->second;
}

zAudioData* zAudioLoaderManager::load(const zString& path) {
    zFile file;
    if (!file.open(path, kReadMode))
        return nullptr;
    size_t dot = path.rfind(u'.');
    zString extension = dot == zString::npos ? zString() : path.substr(dot + 1);
    zAudioData* data = load(file, extension);
    file.close();
    return data;
}

zAudioData* zAudioLoaderManager::load(zDataStream& stream, const zString& extension) {
    zAudioLoader* loader = findLoader(extension);
    return loader ? loader->load(stream) : nullptr;
}
