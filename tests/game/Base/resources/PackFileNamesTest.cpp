// Every file the game's resource sets load by name is in the built demo
// pack. The names come from the sets themselves: made in an empty folder,
// each set asks for every file it names, finds none and logs each miss with
// its kind and name; each of those names is then loaded from the pack.

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/frontend/cGameEndResources.h"
#include "Game/UI/hud/cHudResources.h"

#include "game/Base/support/ResourceTestSupport.h"

#include "audio/zMusicSystem.h"
#include "audio/zSound.h"
#include "gfx2d/zFont.h"
#include "gla/cGlaSet.h"
#include "render/zShader.h"
#include "render/zSprite.h"
#include "render/zTexture.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using namespace resourcetest;

const std::string kPackFolder = QUARNEL_DEMO_PACK;
const std::string kMissingPrefix = "WARNING: Missing ";

// A file a set asks for: the asset kind as the miss line names it, and the name.
struct Wanted {
    std::string kind;
    std::string name;
    bool operator<(const Wanted& other) const {
        return kind != other.kind ? kind < other.kind : name < other.name;
    }
};

// The kind and name of a miss line, "WARNING: Missing <kind> [<name>]";
// textures close with "s]". Scenes are not files: they give nothing.
bool parseMiss(const std::string& line, Wanted& wanted) {
    const size_t open = line.find(" [", kMissingPrefix.size());
    if (line.rfind(kMissingPrefix, 0) != 0 || open == std::string::npos)
        return false;
    wanted.kind = line.substr(kMissingPrefix.size(), open - kMissingPrefix.size());
    const std::string closing = wanted.kind == "Texture" ? "s]" : "]";
    const size_t close = line.find(closing, open + 2);
    if (wanted.kind == "Scene" || close == std::string::npos)
        return false;
    wanted.name = line.substr(open + 2, close - open - 2);
    return true;
}

class PackFileNamesTest : public ResourceFixture {
protected:
    // What every resource set of the game asks for on the device, with
    // nothing on disk: the start folder is empty.
    std::set<Wanted> namesAskedFor(int32_t deviceType, int32_t deviceFamily) {
        useDevice(deviceType, deviceFamily);
        std::set<Wanted> wanted;
        testsupport::LogCapture log;
        {
            cCommonResources common;
            // Music is read when it plays, so its miss is never logged: its name is the stream's.
            if (common.menuMusic)
                wanted.insert({"Music", toNarrow(common.menuMusic->getAssetName())});
            cLevelResources level;
            cHudResources::create();
            cHudResources::destroy();
            cFrontEndResources::create();
            cFrontEndResources::destroy();
            cGameEndResources::create();
            cGameEndResources::clear();
        }
        assets->releaseAll();
        forgetLevelList();
        for (const std::string& line : log.lines) {
            Wanted miss;
            if (parseMiss(line, miss))
                wanted.insert(miss);
        }
        return wanted;
    }

    // The file loads from the pack, by the loader the game uses for its kind,
    // with no miss logged.
    bool inPack(const Wanted& wanted) {
        const zString name(wanted.name.begin(), wanted.name.end());
        if (wanted.kind == "Music")
            return std::filesystem::is_regular_file(kPackFolder + "/" + wanted.name);
        zAssetManager set;
        set.pushCurrent();
        testsupport::LogCapture log;
        const zAsset* asset = nullptr;
        if (wanted.kind == "Sprite")
            asset = set.getSprite(name);
        else if (wanted.kind == "Image")
            asset = set.getImage(name);
        else if (wanted.kind == "Texture")
            asset = set.getTexture(name);
        else if (wanted.kind == "Font")
            asset = set.getFont(name);
        else if (wanted.kind == "Shader")
            asset = set.getShader(name);
        else if (wanted.kind == "Sound")
            asset = set.get<zSound>(name);
        else if (wanted.kind == "GLA Set")
            asset = set.get<cGlaSet>(name);
        const bool found = asset && missingLines(log).empty();
        set.popCurrent();
        return found;
    }
};

TEST_F(PackFileNamesTest, EveryFileTheResourceSetsLoadByNameIsInTheDemoPack) {
    ASSERT_TRUE(std::filesystem::is_empty(startFolder())) << "the sets look for their files in an empty folder";
    // The device this platform's game runs as.
    const std::set<Wanted> wanted = namesAskedFor(kDesktopType, kDesktopFamily);
    for (const char* kind : {"Sprite", "Texture", "Font", "Shader", "Sound", "GLA Set", "Music"})
        EXPECT_TRUE(std::any_of(wanted.begin(), wanted.end(), [kind](const Wanted& w) { return w.kind == kind; }))
            << "the sets ask for a " << kind;

    ASSERT_EQ(chdir(kPackFolder.c_str()), 0) << kPackFolder;
    useDevice(kDesktopType, kDesktopFamily);
    for (const Wanted& file : wanted)
        EXPECT_TRUE(inPack(file)) << file.kind << " [" << file.name << "] is not in the demo pack";
}

} // namespace
