#include "content/support/ContentTestSupport.h"

#include "audio/zAudioData.h"
#include "audio/zAudioLoaderOGG.h"
#include "files/zFile.h"
#include "gfx2d/zMultiSprite.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "image/zImage.h"
#include "support/LogCapture.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

using contenttest::packFile;

class ContentPack : public glatest::GlaAssetFixture {
protected:
    struct Release {
        void operator()(cGlaSet* set) const { delete set; }
    };
    using SetPtr = std::unique_ptr<cGlaSet, Release>;
};

// The campaign starts on "demo1"; every level has its texts for the menus.
TEST_F(ContentPack, LevelInformationListsTheCampaignFromItsFirstLevel) {
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(contenttest::readFile(packFile("res/level_information.zdf")), root));
    ASSERT_TRUE(root["levels"].isArray());
    ASSERT_GE(root["levels"].size(), 1u);
    EXPECT_EQ(root["levels"][0]["map_scene"].asString(), "demo1");
    for (const Json::Value& level : root["levels"]) {
        SCOPED_TRACE(level["map_scene"].asString());
        EXPECT_TRUE(level["level_name"].isString());
        EXPECT_TRUE(level["level_description"].isString());
        EXPECT_TRUE(level["primary_objectives"].isArray());
        EXPECT_TRUE(level["secondary_objectives"].isArray());
    }
}

// The music system plays a piece once, without looping: the menus' music
// lasts a long visit to the menus and is heard all through it.
TEST(ContentPackMusic, TheMenuMusicLastsAMenuVisitAndIsHeardThroughout) {
    constexpr uint32_t kRate = 44100;
    constexpr uint32_t kMenuVisitSeconds = 240;
    constexpr uint32_t kStretchSeconds = 15;
    zFile file;
    ASSERT_TRUE(file.open(toWide(packFile("res/music.ogg")), 0));
    std::unique_ptr<zAudioData> data(zAudioLoaderOGG().load(file));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->getSampleRate(), kRate);
    const uint32_t channels = (uint32_t)data->getChannels();
    const uint32_t frames = data->getByteSize() / (2u * channels);
    ASSERT_GE(frames / kRate, kMenuVisitSeconds) << frames / kRate << " s";
    // Every stretch of the visit has notes in it.
    const int16_t* samples = reinterpret_cast<const int16_t*>(data->getBytes());
    for (uint32_t start = 0; start + kStretchSeconds <= kMenuVisitSeconds; start += kStretchSeconds) {
        int32_t loudest = 0;
        for (uint32_t i = start * kRate * channels; i < (start + kStretchSeconds) * kRate * channels; ++i)
            loudest = std::max(loudest, std::abs((int32_t)samples[i]));
        EXPECT_GT(loudest, 1000) << "from " << start << " s";
    }
}

// Both names of the levels set load the endless level and the first campaign
// level through the engine's reader, with the ground multi-sprite and the
// collision surface found and nothing missing.
TEST_F(ContentPack, LevelSetsLoadTheirLevelsWithEveryAsset) {
    for (const char* name : {"res/levels/levels.cgla", "res/levelsCOMPUTER/levels.cgla"}) {
        for (const char16_t* levelName : {u"endless1", u"demo1"}) {
            SCOPED_TRACE(name + std::string(" ") + toNarrow(levelName));
            testsupport::LogCapture log;
            SetPtr set(loadGlaSetScenes(zString(toWide(packFile(name))), levelName));
            ASSERT_NE(set, nullptr);
            const cGlaScene* level = set->findScene(levelName);
            ASSERT_NE(level, nullptr);
            ASSERT_FALSE(level->getStates().empty());
            const cGlaSceneState& state = *level->getStates()[0];

            std::vector<cGlaElement*> grounds;
            state.collectByClass(grounds, cGlaElementMultiSprite::getStaticClass());
            ASSERT_FALSE(grounds.empty());
            const cGlaElementMultiSprite& ground = static_cast<const cGlaElementMultiSprite&>(*grounds[0]);
            EXPECT_EQ(ground.position.valueAt(0), zVec2f(0, 0));
            ASSERT_NE(ground.multiSprite, nullptr);
            EXPECT_EQ(ground.multiSprite->getColumns() * ground.multiSprite->getRows(),
                      (int32_t)ground.multiSprite->getTiles().size());

            const cGlaElementSurface* collision = state.findSurface(u"MapCollision");
            ASSERT_NE(collision, nullptr);
            ASSERT_NE(collision->image, nullptr);
            const zImage& image = *collision->image;
            ASSERT_TRUE(image.getFormat() == L_8 || image.getFormat() == P_8);
            const int32_t w = image.getWidth(), h = image.getHeight();
            // Row 0 is the bottom row: the border is solid (0), the middle open (1).
            EXPECT_EQ(image.getRow(0)[0], 0);
            EXPECT_EQ(image.getRow(h - 1)[w - 1], 0);
            EXPECT_EQ(image.getRow(h / 2)[w / 2], 1);
            EXPECT_GT(collision->scaleTrack.valueAt(0).x, 0.0f);

            for (const std::string& line : log.lines) {
                EXPECT_EQ(line.find("WARNING: Missing"), std::string::npos) << line;
                EXPECT_EQ(line.find("refused"), std::string::npos) << line;
            }
        }
    }
}

} // namespace

namespace {

// The kind of quarnel_content run and the output name below res/ of a
// source, as the build chooses them; kind empty for files that make nothing.
std::pair<std::string, std::string> buildStepOf(const std::string& relative) {
    auto strip = [&](size_t count) { return relative.substr(0, relative.size() - count); };
    auto endsWith = [&](const std::string& end) {
        return relative.size() > end.size() && relative.compare(relative.size() - end.size(), end.size(), end) == 0;
    };
    if (endsWith(".gla"))
        return {"scene", strip(4) + ".cgla"};
    if (endsWith(".img"))
        return {"image", strip(4)};
    if (endsWith(".font"))
        return {"font", strip(5)};
    if (endsWith(".snd"))
        return {"sound", strip(4)};
    if (endsWith(".zdf"))
        return {"data", relative};
    if (endsWith(".lua"))
        return {"copy", relative};
    return {"", ""};
}

// Building the pack again gives the same bytes: every source of the content
// folder run once more through the tool that built the pack matches the
// build's files.
TEST(ContentPackBuild, BuildingAgainGivesIdenticalFiles) {
    namespace fs = std::filesystem;
    TempDir again;
    const fs::path sources(QUARNEL_CONTENT_SOURCE);
    int built = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = fs::relative(entry.path(), sources).string();
        const auto step = buildStepOf(relative);
        if (step.first.empty())
            continue;
        const contenttest::ToolRun run =
            contenttest::runToolProgram(QUARNEL_PACK_TOOL, step.first, entry.path().string(),
                                        {again.file("res/" + step.second)}, again.file("errors"));
        ASSERT_EQ(run.status, 0) << relative << ": " << run.errors;
        ++built;
    }
    EXPECT_GT(built, 10);
    int compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(again.file("res"))) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = fs::relative(entry.path(), again.path()).string();
        EXPECT_TRUE(contenttest::readFile(entry.path().string()) == contenttest::readFile(packFile(relative)))
            << relative;
        ++compared;
    }
    EXPECT_GE(compared, built);
}

} // namespace
