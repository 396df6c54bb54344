#pragma once
// Codecs by exact, case-sensitive extension. The map lends; the list owns.

#include "core/zString.h"

#include <map>
#include <vector>

template <typename Codec>
class zImageCodecMap {
public:
    zImageCodecMap() = default;
    zImageCodecMap(const zImageCodecMap&) = delete;
    zImageCodecMap& operator=(const zImageCodecMap&) = delete;
    ~zImageCodecMap() {
        for (Codec* codec : m_owned)
            delete codec;
        m_owned.clear();
        m_byExtension.clear();
    }

    // Takes ownership; a later codec replaces an earlier one for a shared extension.
    void add(Codec* codec) {
        if (!codec)
            return;
        std::vector<zString> extensions;
        codec->getExtensions(extensions);
        for (const zString& extension : extensions)
            m_byExtension[extension] = codec;
        m_owned.push_back(codec);
    }

    Codec* find(const zString& extension) const {
        auto it = m_byExtension.find(extension);
        return it == m_byExtension.end() ? nullptr : it->second;
    }

    const std::vector<Codec*>& getCodecs() const { return m_owned; }

private:
    std::map<zString, Codec*> m_byExtension;
    std::vector<Codec*> m_owned;
};
