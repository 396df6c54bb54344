/*
 * Reads a script file whole into text, refusing files above the size limit, and registers a loader
 * kind that builds scripts by name, warning about missing ones only while placeholders are
 * allowed.
 */
#include "scripting/zScript.h"

#include "assets/zAssetLoader.h"
#include "core/zLog.h"
#include "files/zFile.h"

#include <memory>
#include <string>

Z_DEFINE_ABSTRACT_CLASS(zScript, zAsset)
Z_REGISTER_CLASS(zScript, nullptr);

zScript* zScript::create(const zString& path) {
    // The unique_ptr deletes the script if load fails; release hands it to the caller only on
    // success.
    std::unique_ptr<zScript> script(new zScript());
    return script->load(path) ? script.release() : nullptr;
}

bool zScript::load(const zString& path) {
    zFile file;
    if (!file.open(path, 0))
        return false;
    const uint32_t size = file.getSize();
    if (size > kMaxScriptBytes) {
        logPrintfNarrow("ERROR: Script %s has %u bytes, more than %u; not read", toNarrow(path).c_str(),
                        (unsigned)size, (unsigned)kMaxScriptBytes);
        return false;
    }
    std::string bytes(size, '\0');
    // Keeps only the bytes the read returned; an empty file is not read at all.
    bytes.resize(size ? file.read(&bytes[0], size) : 0);
    // The text ends at the first NUL byte.
    m_text = zString(bytes.c_str());
    setAssetName(path);
    return true;
}

namespace {

// There is no placeholder script: the warning alone marks the gap, and only
// while placeholders are allowed.
zAsset* loadScript(zAssetLoader& loader, const zString& name) {
    zScript* script = zScript::create(name);
    if (!script && loader.getAllowPlaceholders())
        logText(zString(u"WARNING: Missing Script [") + name + u"]");
    return script;
}

} // namespace

void registerScriptAssetKind(zAssetLoader& loader) {
    loader.registerKind(zScript::getStaticClass(), loadScript);
}
