/*
 * Reads the level list lazily from the level information file into two parallel vectors, scene
 * names and titles, and answers count, lookup and reverse lookup from them. Every public call goes
 * through getLevelCount, which reads the file while the list is empty. forgetLevelList empties
 * both vectors, so the next call reads the file again.
 */
#include "Game/Base/settings/cLevelList.h"

#include "files/zDataFile.h"

#include <vector>

const char16_t* const LEVEL_INFORMATION_FILE = u"res/level_information.zdf";

namespace {

// Entry i of both lists belongs to level i.
std::vector<zString> levelScenes;
std::vector<zString> levelTitles;

void readLevelList() {
    zDataFile data;
    if (!data.load(LEVEL_INFORMATION_FILE) || !data.openSection("levels"))
        return;
    // A levels section that is not an array counts as no levels.
    int count = data.isArray() ? data.getArraySize() : 0;
    for (int i = 0; i < count; ++i) {
        levelTitles.push_back(data.getStringAt(i, "level_name", ""));
        levelScenes.push_back(data.getStringAt(i, "map_scene", ""));
    }
    data.closeSection();
}

bool isListed(int32_t index) {
    return index >= 0 && index < getLevelCount();
}

} // namespace

int32_t getLevelCount() {
    if (levelScenes.empty())
        readLevelList();
    return (int32_t)levelScenes.size();
}

zString getLevelScene(int32_t index) {
    return isListed(index) ? levelScenes[(size_t)index] : zString();
}

zString getLevelTitle(int32_t index) {
    return isListed(index) ? levelTitles[(size_t)index] : zString();
}

int32_t findLevelIndex(const zString& sceneName) {
    if (sceneName.empty())
        return -1;
    for (int32_t i = 0; i < getLevelCount(); ++i)
        if (levelScenes[(size_t)i] == sceneName)
            return i;
    return -1;
}

void forgetLevelList() {
    levelScenes.clear();
    levelTitles.clear();
}
