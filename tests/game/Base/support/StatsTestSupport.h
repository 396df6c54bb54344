/*
 * The helpers prepare everything cPlayerStats reads and let tests check what it writes.
 * StatsFolders sets up the scratch home, the file system and a working folder holding the level
 * list, and restores the old working folder when it is destroyed. SaveBytes builds little-endian
 * bytes; TankPart, ControlsPart, LevelPart and BodyPart each append their part in file order, with
 * BodyPart nesting the other three. saveFile wraps a body in the tag-and-version header and
 * enciphers it from the body's offset in the file. decipheredBody undoes that for files the game
 * wrote, and readU32At reads a value back out of the result.
 */
#pragma once
// Helpers of the player-stats tests: a scratch user folder with a file
// system over it, a resource folder holding the level list as the working
// folder, and a writer of save files that follows the file's layout on its
// own (so the tests do not check the code against itself).

#include "Game/Base/settings/cLevelList.h"
#include "files/zStreamCipher.h"
#include "platform/zFileSystemWin.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace statstest {

struct LevelEntry {
    std::string scene;
    std::string title;
};

// A user folder under a scratch HOME and a working folder with "res/".
// The level list is forgotten on both ends, so every test reads its own.
class StatsFolders {
public:
    // Members are built in declaration order, so home and resources exist before m_fileSystem. The
    // body then enters the resources folder so "res/level_information.zdf" resolves against it,
    // and forgets any level list read earlier.
    StatsFolders() : m_fileSystem(u"Acme", u"Tank") {
        std::filesystem::create_directories(resources.file("res"));
        char previous[4096];
        // If the current folder cannot be read, the saved path stays empty and the destructor does
        // not try to return to it.
        m_previousFolder = getcwd(previous, sizeof(previous)) ? previous : "";
        EXPECT_EQ(chdir(resources.path().c_str()), 0);
        forgetLevelList();
    }
    ~StatsFolders() {
        forgetLevelList();
        if (!m_previousFolder.empty() && chdir(m_previousFolder.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << m_previousFolder;
    }
    // Copying is refused so that only one object restores the working folder and forgets the level
    // list.
    StatsFolders(const StatsFolders&) = delete;
    StatsFolders& operator=(const StatsFolders&) = delete;

    std::string userFolder() const { return home.home.file("Documents/Tank"); }
    std::string savePath() const { return userFolder() + "/playerstats.dat"; }
    // The kept copies of unreadable files: ".bad", then ".bad.2", ".bad.3", ...
    std::string refusedPath(int number = 1) const {
        // For example, refusedPath() ends in "playerstats.dat.bad" and refusedPath(3) ends in
        // "playerstats.dat.bad.3".
        return savePath() + ".bad" + (number == 1 ? "" : "." + std::to_string(number));
    }

    void writeLevelList(const std::string& text) const {
        filestest::writeText(resources.file("res/level_information.zdf"), text);
    }
    void writeLevels(const std::vector<LevelEntry>& levels) const {
        // For {{"demo1", "One"}} this writes a levels array holding one object with "map_scene":
        // "demo1" and "level_name": "One". Each later entry is preceded by a comma and a newline,
        // and the text carries a // comment line.
        std::string text = "{\n  // play order\n  \"levels\": [";
        for (size_t i = 0; i < levels.size(); ++i) {
            text += i ? ",\n" : "\n";
            text += "    {\"map_scene\": \"" + levels[i].scene + "\", \"level_name\": \"" + levels[i].title + "\"}";
        }
        writeLevelList(text + "\n  ]\n}\n");
    }

    filestest::ScratchHome home;
    TempDir resources;

private:
    zFileSystem_Win m_fileSystem;
    std::string m_previousFolder;
};

// Little-endian bytes in the save file's layout.
class SaveBytes {
public:
    SaveBytes& u8(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    SaveBytes& u32(uint32_t value) {
        // Low byte first: 0x01020304 is written as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back((uint8_t)(value >> shift));
        return *this;
    }
    // The cast keeps the two's-complement bits, so -1 becomes FF FF FF FF.
    SaveBytes& i32(int32_t value) { return u32((uint32_t)value); }
    SaveBytes& f32(float value) {
        uint32_t bits;
        // memcpy takes the float's bit pattern without conversion: 1.0f is 0x3F800000, written as
        // 00 00 80 3F.
        std::memcpy(&bits, &value, sizeof(bits));
        return u32(bits);
    }
    SaveBytes& narrow(const std::string& text) {
        // A u32 length is followed by the raw chars, with no terminator.
        u32((uint32_t)text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    SaveBytes& wide(const std::u16string& text) {
        // The length counts UTF-16 units, not bytes, and each unit is written low byte first, so
        // u"A" gives 01 00 00 00 41 00.
        u32((uint32_t)text.size());
        for (char16_t unit : text) {
            bytes.push_back((uint8_t)(unit & 0xFF));
            bytes.push_back((uint8_t)(unit >> 8));
        }
        return *this;
    }
    SaveBytes& append(const SaveBytes& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    std::vector<uint8_t> bytes;
};

// The parts of a save file body, each with the game's defaults. A count
// left empty is the length of its list; a set one is written as it is.
struct TankPart {
    uint32_t version = 1;
    int32_t index = 0;
    std::vector<uint8_t> upgrades = std::vector<uint8_t>(8, 0);
    int32_t dropSlotsOwned = 1;
    std::vector<std::pair<uint8_t, uint32_t>> items = std::vector<std::pair<uint8_t, uint32_t>>(9);
    std::vector<int32_t> slots;
    // Setting one of these writes a count that disagrees with the list that follows it.
    std::optional<uint32_t> upgradeCount, itemCount, slotCount;

    SaveBytes bytes() const {
        SaveBytes out;
        out.u32(version).i32(index).u32(upgradeCount.value_or((uint32_t)upgrades.size()));
        for (uint8_t level : upgrades)
            out.u8(level);
        out.i32(dropSlotsOwned).u32(itemCount.value_or((uint32_t)items.size()));
        for (const auto& item : items)
            out.u8(item.first).u32(item.second);
        out.u32(slotCount.value_or((uint32_t)slots.size()));
        for (int32_t slot : slots)
            out.i32(slot);
        return out;
    }
};

struct ControlsPart {
    uint32_t version = 2;
    int32_t steeringMode = 0;
    bool options[5] = {false, false, true, false, true};
    float sticks[4] = {0, 0, 0, 0};

    SaveBytes bytes() const {
        SaveBytes out;
        out.u32(version);
        // A version below 2 leaves out the steering mode, which gives the shorter layout.
        if (version >= 2)
            out.i32(steeringMode);
        for (bool option : options)
            out.u8(option ? 1 : 0);
        for (float value : sticks)
            out.f32(value);
        return out;
    }
};

struct LevelPart {
    float best = 0.0f;
    float bestUnits = 0.0f;
    bool flags[3] = {false, false, false};
    int32_t bestIntel = 0;
    int32_t totalPoints = 0;
    int32_t bestDifficulty = -1;
    std::u16string badge;
    std::optional<uint32_t> badgeCount;
    std::u16string title;
    bool completed = false;

    SaveBytes bytes() const {
        SaveBytes out;
        // Each level part starts with a fixed version of 1.
        out.u32(1).f32(best).f32(bestUnits);
        for (bool flag : flags)
            out.u8(flag ? 1 : 0);
        out.i32(bestIntel).i32(totalPoints).i32(bestDifficulty);
        // The badge is written unit by unit instead of through wide(), so badgeCount can state a
        // length other than the number of units actually present.
        out.u32(badgeCount.value_or((uint32_t)badge.size()));
        for (char16_t unit : badge)
            out.u8((uint8_t)(unit & 0xFF)).u8((uint8_t)(unit >> 8));
        out.wide(title).u8(completed ? 1 : 0);
        return out;
    }
};

struct BodyPart {
    int32_t points = 0;
    int32_t gold = 0;
    int32_t lives = 3;
    int32_t units = 0;
    int32_t objects = 0;
    int32_t currentTank = 0;
    // The default holds two tanks with indexes 0 and 1, the two records a new cPlayerStats owns.
    std::vector<TankPart> tanks = {TankPart(), tankWithIndex(1)};
    std::optional<uint32_t> tankCount;
    ControlsPart controls;
    std::vector<LevelPart> levels;
    std::optional<uint32_t> levelCount;
    int32_t selectedLevel = 0;
    float sfx = 1.0f;
    float music = 0.5f;
    int32_t difficulty = 0;
    bool help = false;
    bool comic = false;
    uint8_t tutorial[5] = {0, 0, 0, 0, 0};

    static TankPart tankWithIndex(int32_t index) {
        TankPart tank;
        tank.index = index;
        return tank;
    }

    SaveBytes bytes() const {
        SaveBytes out;
        // The order here is the file's order: the six counters, the tank count and tanks, the
        // controls, the level count and levels, then the settings and the five tutorial bytes.
        out.i32(points).i32(gold).i32(lives).i32(units).i32(objects).i32(currentTank).u32(tankCount.value_or((uint32_t)tanks.size()));
        for (const TankPart& tank : tanks)
            out.append(tank.bytes());
        out.append(controls.bytes()).u32(levelCount.value_or((uint32_t)levels.size()));
        for (const LevelPart& level : levels)
            out.append(level.bytes());
        out.i32(selectedLevel).f32(sfx).f32(music).i32(difficulty).u8(help ? 1 : 0).u8(comic ? 1 : 0);
        for (uint8_t shown : tutorial)
            out.u8(shown);
        return out;
    }
};

// The header for the default tag: a 4-byte length, the 11 chars of "PLAYERSTATS" and a 4-byte
// version, 19 bytes in all.
const size_t kHeaderBytes = 4 + 11 + 4;

// A whole file: tag, version, and the body, enciphered unless the version is 12.
inline std::vector<uint8_t> saveFile(const SaveBytes& body, uint32_t version = 71,
                                     const std::string& tag = "PLAYERSTATS") {
    SaveBytes file;
    file.narrow(tag).u32(version);
    // start is the body's offset in the file, 19 for the default tag. It is passed to the cipher
    // as the position, and decipheredBody passes kHeaderBytes, so the two agree only for an
    // 11-character tag.
    size_t start = file.bytes.size();
    file.append(body);
    if (version != 12)
        applyStreamCipher(file.bytes.data() + start, (uint32_t)(file.bytes.size() - start), (uint32_t)start);
    return file.bytes;
}

// The body of a file written by the game, deciphered.
inline std::vector<uint8_t> decipheredBody(const std::vector<uint8_t>& file) {
    // The min keeps a file shorter than the header from giving an iterator past the end; such a
    // file yields an empty body.
    std::vector<uint8_t> body(file.begin() + (std::ptrdiff_t)std::min(kHeaderBytes, file.size()), file.end());
    applyStreamCipher(body.data(), (uint32_t)body.size(), (uint32_t)kHeaderBytes);
    return body;
}

inline uint32_t readU32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    // Builds the value from the highest byte down, so 04 03 02 01 at offset reads as 0x01020304.
    // at() throws std::out_of_range when fewer than four bytes remain.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes.at(offset + (size_t)i);
    return value;
}

} // namespace statstest
