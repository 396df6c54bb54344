/*
 * Holds the process-wide start-up settings, reads them from a data file, and reads and writes the
 * user's full-screen choice. loadStartupSettings resets the settings and reads the quarnel_startup
 * object through StartupFileReader, which logs each unusable value and keeps its fallback. It
 * always finishes with applyCorrections, so bit counts and sizes are in range even when the file
 * is missing or broken. loadUserSettings and saveUserSettings need the file system service to
 * exist first, since both place their file under its documents directory.
 */
#include "platform/zStartupSettings.h"

#include "core/zLog.h"
#include "files/zDataFile.h"
#include "files/zDataFileWriter.h"
#include "files/zFileSystem.h"
#include "files/zPath.h"
#include "files/zSafeFileStream.h"

zStartupSettings& startupSettings() {
    // Created on first call and shared by every caller; anything read before loadStartupSettings
    // sees default-constructed values.
    static zStartupSettings settings;
    return settings;
}

namespace {

// Reads values of the start-up file; every value it passes over is named in
// the log with the file, once, and the fallback stands.
class StartupFileReader {
public:
    StartupFileReader(zDataFile& data, const zString& fileName) : m_data(data), m_fileName(fileName) {}

    // An integer member, else the fallback.
    int32_t readInt(const char* key, int32_t fallback) const {
        zDataKind kind = m_data.getMemberKind(key);
        // A wrong kind is only logged here; the value still comes from getInt.
        if (kind != zDataKind::Missing && kind != zDataKind::Integer)
            ignore(key, u"not an integer");
        return m_data.getInt(key, fallback);
    }

    // A text that can name a folder (isPlainName), else the fallback.
    zString readName(const char* key, const char16_t* fallback) const {
        zDataKind kind = m_data.getMemberKind(key);
        if (kind == zDataKind::Missing)
            return fallback;
        if (kind != zDataKind::String) {
            ignore(key, u"not a text");
            return fallback;
        }
        zString name = m_data.getString(key, "");
        if (!isPlainName(name)) {
            ignore(key, u"not a plain folder name");
            return fallback;
        }
        return name;
    }

    // Enters a member of that kind; false when it is missing or of another kind.
    bool openSection(const char* key, zDataKind kind) {
        zDataKind found = m_data.getMemberKind(key);
        if (found == zDataKind::Missing)
            return false;
        // Checking the kind first keeps a wrong-typed member from being entered.
        if (found != kind) {
            ignore(key, kind == zDataKind::Array ? u"not an array" : u"not an object");
            return false;
        }
        return m_data.openSection(key);
    }

    void closeSection() { m_data.closeSection(); }

private:
    void ignore(const char* key, const char16_t* reason) const {
        logPrintf(u"Start-up settings [%s]: \"%s\" ignored, %s.", m_fileName.c_str(), zString(key).c_str(), reason);
    }

    zDataFile& m_data;
    // Held by reference: the caller's zString must outlive the reader, as path does in
    // loadStartupSettings.
    const zString& m_fileName;
};

void readRenderer(const StartupFileReader& reader, zStartupSettings& settings) {
    // Every value defaults to 0; applyCorrections turns zero colour bits into 32 and a zero window
    // size into 1024 x 768, while zero full-screen sizes stay and mean the monitor size.
    settings.depthBits = reader.readInt("depth_buffer", 0);
    settings.stencilBits = reader.readInt("stencil_buffer", 0);
    settings.colorBits = reader.readInt("color_buffer", 0);
    settings.windowWidth = reader.readInt("screen_width", 0);
    settings.windowHeight = reader.readInt("screen_height", 0);
    settings.fullScreenWidth = reader.readInt("full_screen_width", 0);
    settings.fullScreenHeight = reader.readInt("full_screen_height", 0);
    settings.fullScreen = reader.readInt("full_screen", 0);
}

// Runs of white space, line ends included, become one space; none at the ends.
zString asOneLine(const zString& text) {
    zString line;
    bool space = false;
    for (char16_t unit : text) {
        if (unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n') {
            // A space is owed only after some text and written only before the next character, so
            // "  a\n\n b " becomes "a b".
            space = !line.empty();
            continue;
        }
        if (space)
            line.push_back(u' ');
        space = false;
        line.push_back(unit);
    }
    return line;
}

int32_t atLeastZero(int32_t value) {
    return value < 0 ? 0 : value;
}

void applyCorrections(zStartupSettings& settings) {
    // Only 16 and 32 are kept; 24 or 0 become 32.
    if (settings.colorBits != 16 && settings.colorBits != 32)
        settings.colorBits = 32;
    // A window needs a positive size; negative bit counts and full-screen
    // sizes mean nothing either.
    if (settings.windowWidth <= 0)
        settings.windowWidth = 1024;
    if (settings.windowHeight <= 0)
        settings.windowHeight = 768;
    settings.depthBits = atLeastZero(settings.depthBits);
    settings.stencilBits = atLeastZero(settings.stencilBits);
    settings.fullScreenWidth = atLeastZero(settings.fullScreenWidth);
    settings.fullScreenHeight = atLeastZero(settings.fullScreenHeight);
}

zString userSettingsPath(const zString& fileName) {
    zFileSystem* fileSystem = getFileSystem();
    // Gives an empty path without a file system; both callers check for one first.
    return fileSystem ? joinPath(fileSystem->getDocumentsDirectory(), fileName) : zString();
}

} // namespace

void loadStartupSettings(const zString& fileName) {
    static const char* const SECTION = "quarnel_startup";
    zStartupSettings& settings = startupSettings();
    // Reset first, so a second call keeps nothing from an earlier file.
    settings = zStartupSettings();

    zString path = fileName;
    normalizeSlashes(path);
    zDataFile data;
    StartupFileReader reader(data, path);
    if (!data.load(path)) {
        // A missing file is no fault; one that does not parse is.
        if (!data.getErrorText().empty())
            logPrintf(u"Start-up settings [%s] cannot be read, defaults used: %s", path.c_str(),
                      asOneLine(data.getErrorText()).c_str());
    } else if (data.getMemberKind(SECTION) != zDataKind::Object) {
        logPrintf(u"Start-up settings [%s] have no \"%s\" object, defaults used.", path.c_str(),
                  zString(SECTION).c_str());
    } else {
        // Keys read below are looked up inside this object until it is closed.
        data.openSection(SECTION);
        settings.applicationName = reader.readName("app_name", zStartupSettings::DEFAULT_APPLICATION_NAME);
        settings.companyName = reader.readName("company_name", zStartupSettings::DEFAULT_COMPANY_NAME);
        settings.debug = reader.readInt("debug", 0);
        if (reader.openSection("renderer", zDataKind::Object)) {
            readRenderer(reader, settings);
            reader.closeSection();
        }
        if (reader.openSection("supported_resolutions", zDataKind::Array)) {
            // At most MAX_RESOLUTIONS pairs are read; an odd count drops the last value, so 5
            // numbers give 2 resolutions.
            int read = data.readIntArray(settings.resolutions, zStartupSettings::MAX_RESOLUTIONS * 2);
            settings.resolutionCount = read / 2;
            reader.closeSection();
        }
        data.closeSection();
    }
    // Runs on every path, so a missing or broken file still yields usable values.
    applyCorrections(settings);
}

void loadUserSettings(const zString& fileName) {
    if (!getFileSystem())
        return;
    const zString path = userSettingsPath(fileName);
    zSafeFileStream::removeStaleTemporaries(path);
    zDataFile data;
    // A missing file or section leaves fullScreen as the start-up file set it; otherwise the
    // user's choice overrides it.
    if (data.load(path) && data.openSection("user_settings")) {
        startupSettings().fullScreen = data.getInt("full_screen", 0);
        data.closeSection();
    }
}

bool saveUserSettings(const zString& fileName) {
    if (!getFileSystem())
        return false;
    Json::Value root;
    // Only the full-screen choice is written, under the same section and key that loadUserSettings
    // reads.
    root["user_settings"]["full_screen"] = startupSettings().fullScreen;
    const zString path = userSettingsPath(fileName);
    std::string failure;
    if (writeDataFile(path, root, &failure))
        return true;
    // On failure the path and reason are logged and false is returned.
    logFileNotSaved(u"User settings", path, failure);
    return false;
}
