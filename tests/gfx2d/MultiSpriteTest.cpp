/*
 * Tests loading a tiled sprite from a text file. The file gives total width, height, columns and
 * rows, then one tile name per line, each resolved under the file's folder. Tiles are fetched
 * through a TileSource callback, which TileShelf supplies: it returns sprites of preset sizes,
 * records each requested path and holds a reference to each sprite until it is destroyed. The
 * tests check the tile offsets measured from the middle of the whole, and that bad files load as
 * null with a log line naming the file.
 */
#include "gfx2d/zMultiSprite.h"

#include "render/zSprite.h"
#include "support/CapturedStderr.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

namespace {

// Tiles of a chosen size, one count each for the test, as an asset set holds them.
class TileShelf {
public:
    ~TileShelf() {
        for (zSprite* tile : handedOut)
            tile->releaseRef();
    }
    zMultiSprite::TileSource source() {
        // The lambda captures this, so the shelf must outlive any use of the source. Unknown paths
        // give null, which is how a missing tile is produced.
        return [this](const zString& path) -> zSprite* {
            requested.push_back(toNarrow(path));
            auto size = sizes.find(toNarrow(path));
            if (size == sizes.end())
                return nullptr;
            zSprite* tile = new zSprite();
            tile->setSize(size->second.first, size->second.second);
            // The shelf keeps this reference and releases it in its destructor; the loaded sprite
            // takes its own, so the count reads 2.
            tile->addRef();
            handedOut.push_back(tile);
            return tile;
        };
    }

    std::map<std::string, std::pair<int32_t, int32_t>> sizes;
    std::vector<std::string> requested;
    std::vector<zSprite*> handedOut;
};

class MultiSpriteFile : public ::testing::Test {
protected:
    std::string write(const std::string& text) {
        const std::string path = folder.file("big.txt");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    zMultiSprite* load(const std::string& path) {
        zMultiSprite* multi = zMultiSprite::load(zString(path.c_str()), shelf.source());
        // held owns each successful load and frees the previous one. Declared after shelf, it is
        // destroyed before the shelf releases its tiles.
        if (multi)
            held.reset(multi);
        return multi;
    }

    TempDir folder;
    TileShelf shelf;
    std::unique_ptr<zMultiSprite> held;
};

} // namespace

TEST_F(MultiSpriteFile, TilesSitEdgeToEdgeAroundTheCentre) {
    for (const char* name : {"a.png", "b.png", "c.png"})
        shelf.sizes[folder.file(name)] = {100, 100};
    // The second header line ends in "\r\n", so carriage returns must be accepted. Three 100-wide
    // tiles across 300 centre at -100, 0 and 100.
    zMultiSprite* multi = load(write("300\n100\r\n3\n1\na.png\nb.png\nc.png\n"));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->getTotalWidth(), 300);
    EXPECT_EQ(multi->getColumns(), 3);
    ASSERT_EQ(multi->getOffsets().size(), 3u);
    EXPECT_EQ(multi->getOffsets()[0], zVec2f(-100.0f, 0.0f));
    EXPECT_EQ(multi->getOffsets()[1], zVec2f(0.0f, 0.0f));
    EXPECT_EQ(multi->getOffsets()[2], zVec2f(100.0f, 0.0f));
    EXPECT_EQ(multi->getTiles()[1]->getRefCount(), 2);  // the shelf's and the multi-sprite's
    EXPECT_EQ(shelf.requested[0], folder.file("a.png"));
}

TEST_F(MultiSpriteFile, TilesOfDifferentSizesAddUpPerRowAndColumn) {
    shelf.sizes[folder.file("sub/wide.png")] = {60, 30};
    shelf.sizes[folder.file("narrow.png")] = {40, 30};
    shelf.sizes[folder.file("low.png")] = {60, 10};
    // Offsets are tile centres measured from the middle of the 100 x 40 whole. Column x values are
    // -50 + 30 = -20 and -50 + 60 + 20 = 30. Row one starts at -20 + 30 = 10, so low centres at 15
    // and narrow at 25.
    zMultiSprite* multi = load(write("100\n40\n2\n2\nsub/wide.png\nnarrow.png\nlow.png\nnarrow.png\n"));
    ASSERT_NE(multi, nullptr);
    const std::vector<zVec2f>& offsets = multi->getOffsets();
    EXPECT_EQ(offsets[0], zVec2f(-20.0f, -5.0f));
    EXPECT_EQ(offsets[1], zVec2f(30.0f, -5.0f));
    EXPECT_EQ(offsets[2], zVec2f(-20.0f, 15.0f));
    EXPECT_EQ(offsets[3], zVec2f(30.0f, 25.0f));
}

TEST_F(MultiSpriteFile, BadFilesAreRefusedWithALogLineNamingThem) {
    shelf.sizes[folder.file("a.png")] = {10, 10};
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "empty file"},
        {"100\n100\n", "header cut short"},
        {"100\n100\n-1\n1\na.png\n", "negative columns"},
        {"100\n100\n1\n0\n", "zero rows"},
        {"0\n100\n1\n1\na.png\n", "zero width"},
        {"100\n-5\n1\n1\na.png\n", "negative height"},
        {"100\n100\n100000\n100000\na.png\n", "absurd tile count"},
        {"100\n100\n65536\n65536\na.png\n", "tile count that wraps"},
        {"9999999\n100\n1\n1\na.png\n", "absurd width"},
        {"100\n100\n2\n1\na.png\n", "fewer names than tiles"},
        {"100\n100\n1\n1\n../a.png\n", "name climbing out"},
        {"100\n100\n1\n1\nsub/../../a.png\n", "name climbing out later"},
        {"100\n100\n1\n1\n/etc/a.png\n", "absolute name"},
        {"100\n100\n1\n1\n\\a.png\n", "absolute name with a backslash"},
        {"100\n100\n1\n1\nC:/a.png\n", "drive name"},
        {"100\n100\n1\n1\nmissing.png\n", "missing tile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = write(c.text);
        std::string log = testsupport::capturedStderr([&] { EXPECT_EQ(load(path), nullptr); });
        // Every refused file must be named in the captured stderr.
        EXPECT_NE(log.find(path), std::string::npos) << log;
    }
    std::string log = testsupport::capturedStderr(
        [&] { EXPECT_EQ(load(folder.file("absent.txt")), nullptr); });
    EXPECT_NE(log.find("absent.txt"), std::string::npos);
}
