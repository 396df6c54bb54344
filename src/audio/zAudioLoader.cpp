/*
 * Opens sound files and passes them to a decoder chosen by extension. The manager owns its
 * decoders in a list and also maps each extension to a decoder. Loading by path reads the file's
 * first four bytes when the name has no extension.
 */
#include "audio/zAudioLoader.h"

#include "audio/zAudioData.h"
#include "files/zFile.h"
#include "files/zPath.h"

#include <string>

namespace {

const int kReadMode = 0;
const uint32_t kSignatureSize = 4;

// A file named without an extension is known by its first bytes.
zString extensionBySignature(zDataStream& stream) {
    char signature[kSignatureSize] = {};
    const uint32_t read = stream.read(signature, kSignatureSize);
    // Rewinds so the decoder reads from the start. A file shorter than four bytes gives a shorter
    // string, which matches neither signature and so yields no extension.
    stream.seek(0);
    const std::string bytes(signature, read);
    if (bytes == "OggS")
        return u"ogg";
    if (bytes == "RIFF")
        return u"wav";
    return zString();
}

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
    zString extension = getExtension(path);
    if (extension.empty())
        extension = extensionBySignature(file);
    zAudioData* data = load(file, extension);
    file.close();
    return data;
}

zAudioData* zAudioLoaderManager::load(zDataStream& stream, const zString& extension) {
    zAudioLoader* loader = findLoader(extension);
    return loader ? loader->load(stream) : nullptr;
}
