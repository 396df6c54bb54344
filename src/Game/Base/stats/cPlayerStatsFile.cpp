// The save file of the player stats. Layout, all numbers little-endian:
// the narrow text "PLAYERSTATS", the u32 version, then the body, which goes
// through the engine's enciphering stream in version 71 and is plain in the
// older version 12 (rewritten as 71 as soon as it is read).

#include "Game/Base/stats/cPlayerStats.h"

#include "Game/Base/stats/cSaveFileReader.h"
#include "Game/Base/settings/cLevelList.h"

#include "core/zLog.h"
#include "files/zEncryptedStream.h"
#include "files/zFileStreamWin.h"
#include "files/zFileSystem.h"
#include "files/zPath.h"
#include "files/zSafeFileStream.h"
#include "os/osFiles.h"

#include <algorithm>
#include <string>
#include <vector>

const char16_t* const cPlayerStats::SAVE_FILE_NAME = u"playerstats.dat";
const char16_t* const cPlayerStats::REFUSED_FILE_SUFFIX = u".bad";

namespace {

// Written by writeString and checked at the load by its length and its narrow characters.
const char16_t* const kTag = u"PLAYERSTATS";
const uint32_t kVersion = 71;
// The only other version the load accepts: its body is read without deciphering and saved again at
// once as kVersion.
const uint32_t kPlainVersion = 12;
const uint32_t kTankRecordVersion = 1;
const uint32_t kControlRecordVersion = 2;
const uint32_t kSteeringModeSince = 2;
const uint32_t kLevelRecordVersion = 1;
// The current tank's index when it is not one of the tanks.
const int32_t kNoTank = -1;

// The least bytes each item of a counted list takes, for checking a count
// against the bytes left before anything is made from it.
const uint32_t kUpgradeBytes = 1;
const uint32_t kItemEntryBytes = 1 + 4;  // flag byte, count widened to u32
const uint32_t kDropSlotBytes = 4;
// Version, index, U, drop slots owned, K and S with empty lists.
const uint32_t kTankRecordMinBytes = 6 * 4;
// Version, two floats, three flags, three numbers, two empty texts, a flag.
const uint32_t kLevelRecordMinBytes = 4 + 2 * 4 + 3 + 3 * 4 + 2 * 4 + 1;

const uint32_t kCopyChunkBytes = 64 * 1024;
const int kReadMode = 0;

void logRefusal(const zString& path, const zString& reason) {
    logPrintf(u"Player stats: [%s] cannot be read, %s; the defaults are used.", path.c_str(), reason.c_str());
}

// Anything at the path, a link leading nowhere too.
bool isTaken(const zString& path) {
    return os::pathExists(path) || os::isSymbolicLink(path);
}

void writeI32(zDataStream& stream, int32_t value) {
    // Stored as the u32 of the same bits, so -1 is written as 0xFFFFFFFF.
    stream.writeU32((uint32_t)value);
}

void writeVec2(zDataStream& stream, const zVec2f& value) {
    stream.writeF32(value.x);
    stream.writeF32(value.y);
}

// Record layout: version, tank index, upgrade count and one byte per level, drop slot count, item
// count with a flag byte and a u32 count per kind, then slot count and one i32 per slot; readTank
// reads the same order.
void writeTank(zDataStream& stream, const cPlayerTankRecord& tank) {
    stream.writeU32(kTankRecordVersion);
    writeI32(stream, tank.tankIndex);
    stream.writeU32((uint32_t)tank.upgradeLevels.size());
    for (uint8_t level : tank.upgradeLevels)
        stream.writeU8(level);
    writeI32(stream, tank.dropSlotCount);
    stream.writeU32((uint32_t)tank.itemFlags.size());
    for (size_t kind = 0; kind < tank.itemFlags.size(); ++kind) {
        stream.writeU8(tank.itemFlags[kind]);
        // A count list shorter than the flag list writes 0 for the missing kinds, so each entry
        // still carries a count.
        stream.writeU32(kind < tank.itemCounts.size() ? tank.itemCounts[kind] : 0);
    }
    stream.writeU32((uint32_t)tank.dropSlots.size());
    for (int32_t item : tank.dropSlots)
        writeI32(stream, item);
}

// Reads over a new record. Lists shorter than the kinds the game uses are
// padded with zeros, upgrade levels are capped and slots holding no item
// kind are dropped, so the game never indexes past a list.
void readTank(cSaveFileReader& reader, cPlayerTankRecord& tank) {
    reader.readU32(); // record version
    tank.tankIndex = reader.readI32();
    uint32_t upgrades = reader.readCount(kUpgradeBytes, "an upgrade count does not fit the file");
    // The list is at least UPGRADE_KIND_COUNT long and zero-filled; only the first `upgrades`
    // bytes come from the file, so kinds the file lacks start at level 0.
    tank.upgradeLevels.assign(std::max<uint32_t>(upgrades, cPlayerTankRecord::UPGRADE_KIND_COUNT), 0);
    reader.readBytes(tank.upgradeLevels.data(), upgrades);
    for (uint8_t& level : tank.upgradeLevels)
        level = std::min(level, cPlayerTankRecord::MAX_UPGRADE_LEVEL);
    tank.dropSlotCount = reader.readI32();
    uint32_t items = reader.readCount(kItemEntryBytes, "an item count does not fit the file");
    // Both item lists take the larger of the stored count and ITEM_KIND_COUNT, so they have the
    // same length and reach every kind the game uses.
    size_t kinds = std::max<uint32_t>(items, cPlayerTankRecord::ITEM_KIND_COUNT);
    tank.itemFlags.assign(kinds, 0);
    tank.itemCounts.assign(kinds, 0);
    for (uint32_t kind = 0; kind < items; ++kind) {
        tank.itemFlags[kind] = reader.readU8();
        tank.itemCounts[kind] = (uint16_t)reader.readU32();
    }
    uint32_t slots = reader.readCount(kDropSlotBytes, "a drop-slot count does not fit the file");
    tank.dropSlots.clear();
    // Every stored slot is read, even one whose item is dropped, so the reader stays in step with
    // the file.
    for (uint32_t slot = 0; slot < slots; ++slot) {
        int32_t item = reader.readI32();
        if (cPlayerTankRecord::isItemKind(item))
            tank.dropSlots.push_back(item);
    }
}

// Layout: version, steering mode, five flags, then the left and the right stick centres; the
// default centres are not stored.
void writeControls(zDataStream& stream, const cControlSettings& controls) {
    stream.writeU32(kControlRecordVersion);
    writeI32(stream, controls.steeringMode);
    stream.writeBool(controls.option0);
    stream.writeBool(controls.toggle1);
    stream.writeBool(controls.toggle2);
    stream.writeBool(controls.toggle3);
    stream.writeBool(controls.toggle4);
    writeVec2(stream, controls.leftStick);
    writeVec2(stream, controls.rightStick);
}

void readControls(cSaveFileReader& reader, cControlSettings& controls) {
    uint32_t version = reader.readU32();
    controls.steeringMode = version >= kSteeringModeSince ? reader.readI32() : 0;
    controls.option0 = reader.readBool();
    controls.toggle1 = reader.readBool();
    controls.toggle2 = reader.readBool();
    controls.toggle3 = reader.readBool();
    controls.toggle4 = reader.readBool();
    controls.leftStick = reader.readVec2();
    controls.rightStick = reader.readVec2();
}

// Layout: version, two destruction fractions, three objective flags, intel, points, best
// difficulty, badge and title texts, completed flag; the run fields are not stored.
void writeLevel(zDataStream& stream, const cLevelRecord& level) {
    stream.writeU32(kLevelRecordVersion);
    stream.writeF32(level.bestDestruction);
    stream.writeF32(level.bestUnitDestruction);
    stream.writeBool(level.primaryDone);
    stream.writeBool(level.secondaryDoneEasy);
    stream.writeBool(level.secondaryDoneHard);
    writeI32(stream, level.bestIntel);
    writeI32(stream, level.totalPoints);
    writeI32(stream, level.bestDifficulty);
    stream.writeWString(level.rankBadge);
    stream.writeWString(level.rankTitle);
    stream.writeBool(level.completed);
}

void readLevel(cSaveFileReader& reader, cLevelRecord& level) {
    reader.readU32(); // record version
    level.bestDestruction = reader.readF32();
    level.bestUnitDestruction = reader.readF32();
    level.primaryDone = reader.readBool();
    level.secondaryDoneEasy = reader.readBool();
    level.secondaryDoneHard = reader.readBool();
    level.bestIntel = reader.readI32();
    // Clamped to 0..MAX_POINTS, the range mergeResult keeps it in, so later merges start from a
    // total within range.
    level.totalPoints = std::clamp(reader.readI32(), 0, cLevelRecord::MAX_POINTS);
    level.bestDifficulty = reader.readI32();
    level.rankBadge = reader.readWideString();
    level.rankTitle = reader.readWideString();
    level.completed = reader.readBool();
}

// Copies every byte of one disk file into a new file that replaces to only
// once whole; otherwise failure says which step failed and why.
bool copyFile(const zString& from, const zString& to, std::string& failure) {
    zFileStreamWin source(from, kReadMode);
    if (!source.isOpen()) {
        failure = "it could not be opened: " + os::lastErrorText();
        return false;
    }
    zSafeFileStream target;
    if (!target.open(to)) {
        failure = target.getFailure();
        return false;
    }
    // Reads in 64 KiB chunks until a read returns 0 bytes; a read error returns before commit, so
    // the copy never takes the refused name.
    std::vector<uint8_t> chunk(kCopyChunkBytes);
    for (;;) {
        const uint32_t got = source.read(chunk.data(), kCopyChunkBytes);
        if (source.hasFailed()) {
            failure = "its bytes could not be read: " + os::lastErrorText();
            return false;
        }
        if (got == 0)
            break;
        target.write(chunk.data(), got);
    }
    if (!target.commit()) {
        failure = target.getFailure();
        return false;
    }
    return true;
}

} // namespace

zString cPlayerStats::getSaveFilePath() {
    zFileSystem* fileSystem = getFileSystem();
    // No file system gives an empty path, which load takes as nothing to read and save logs as no
    // user folder.
    return fileSystem ? joinPath(fileSystem->getDocumentsDirectory(), SAVE_FILE_NAME) : zString();
}

void cPlayerStats::write(zDataStream& stream) const {
    // Tag and version go to the plain stream before the enciphering wrapper is made, so the load
    // can read them without deciphering.
    stream.writeString(kTag);
    stream.writeU32(kVersion);
    zEncryptedStream body(&stream);
    writeBody(body);
}

// The field order is the file format: readBody reads the same fields in the same order, and a
// change must be made in both.
void cPlayerStats::writeBody(zDataStream& stream) const {
    writeI32(stream, victoryPoints);
    writeI32(stream, gold);
    writeI32(stream, lives);
    writeI32(stream, unitsDestroyedTotal);
    writeI32(stream, objectsDestroyedTotal);
    // The current tank is stored as its index in tanks; kNoTank when the pointer matches none.
    int32_t current = kNoTank;
    for (size_t i = 0; i < tanks.size(); ++i) {
        if (tanks[i].get() == currentTank)
            current = (int32_t)i;
    }
    writeI32(stream, current);
    stream.writeU32((uint32_t)tanks.size());
    for (const auto& tank : tanks)
        writeTank(stream, *tank);
    writeControls(stream, *controls);
    stream.writeU32((uint32_t)levels.size());
    for (const auto& level : levels)
        writeLevel(stream, *level);
    writeI32(stream, selectedLevel);
    stream.writeF32(sfxVolume);
    stream.writeF32(musicVolume);
    writeI32(stream, difficulty);
    stream.writeBool(helpFlag);
    stream.writeBool(halfwayComicShown);
    for (bool shown : tutorialShown)
        stream.writeBool(shown);
}

bool cPlayerStats::readBody(cSaveFileReader& reader) {
    // Held to what play can reach, so that no later credit overflows; the
    // points' ceiling depends on the level records read below.
    const int32_t points = reader.readI32();
    // Gold and lives are clamped now; the career totals are taken as stored.
    gold = std::clamp(reader.readI32(), 0, MAX_GOLD);
    lives = std::clamp(reader.readI32(), 0, MAX_LIVES);
    unitsDestroyedTotal = reader.readI32();
    objectsDestroyedTotal = reader.readI32();
    int32_t current = reader.readI32();
    // An index out of range falls back to the first tank; it is checked again below against the
    // number of records the file holds.
    if (current < 0 || current >= TANK_COUNT)
        current = 0;

    tanks.clear();
    currentTank = nullptr;
    uint32_t tankCount = reader.readCount(kTankRecordMinBytes, "the tank count does not fit the file");
    // Record-making stops at the first failed read.
    for (uint32_t i = 0; i < tankCount && reader.isOk(); ++i) {
        tanks.push_back(std::make_unique<cPlayerTankRecord>((int32_t)i));
        readTank(reader, *tanks.back());
    }
    if ((uint32_t)current >= tankCount)
        current = 0;
    // Padding to TANK_COUNT keeps tanks[current] valid even when the file held fewer records or
    // the read stopped early, since current is below TANK_COUNT by now.
    while (tanks.size() < (size_t)TANK_COUNT)
        tanks.push_back(std::make_unique<cPlayerTankRecord>((int32_t)tanks.size()));
    currentTank = tanks[(size_t)current].get();

    // Reads into this object's own controls, which keep the default stick centres worked out at
    // construction.
    readControls(reader, *controls);

    levels.clear();
    uint32_t levelCount = reader.readCount(kLevelRecordMinBytes, "the level count does not fit the file");
    for (uint32_t i = 0; i < levelCount && reader.isOk(); ++i) {
        levels.push_back(std::make_unique<cLevelRecord>());
        readLevel(reader, *levels.back());
    }
    // A file written for a shorter level list gets new records for the missing levels, e.g. 8
    // stored and 10 listed appends 2; a longer one keeps all its records.
    if (levels.size() < (size_t)getLevelCount())
        appendLevelRecords(getLevelCount() - (int32_t)levels.size());
    // Clamped only now, because the ceiling is 8 points per level record just read.
    victoryPoints = std::clamp(points, 0, getMaxVictoryPoints());

    selectedLevel = reader.readI32();
    sfxVolume = reader.readF32();
    musicVolume = reader.readF32();
    difficulty = reader.readI32();
    if (difficulty != DIFFICULTY_EASY && difficulty != DIFFICULTY_HARD)
        difficulty = DIFFICULTY_EASY;
    helpFlag = reader.readBool();
    halfwayComicShown = reader.readBool();
    uint8_t tutorialBytes[TUTORIAL_PAGE_COUNT] = {};
    // The five pages are read as raw bytes into a zeroed array; a nonzero byte marks a page as
    // shown.
    reader.readBytes(tutorialBytes, TUTORIAL_PAGE_COUNT);
    for (int page = 0; page < TUTORIAL_PAGE_COUNT; ++page)
        tutorialShown[(size_t)page] = tutorialBytes[page] != 0;
    // Every read above goes through the reader; one failure anywhere makes this false, and load
    // then discards the whole object.
    return reader.isOk();
}

// Copies only what the file stores: the boost factors, the default stick centres and the off-list
// and spare records stay this object's own.
void cPlayerStats::adoptStoredFields(cPlayerStats& other) {
    victoryPoints = other.victoryPoints;
    gold = other.gold;
    lives = other.lives;
    unitsDestroyedTotal = other.unitsDestroyedTotal;
    objectsDestroyedTotal = other.objectsDestroyedTotal;
    // The tank records change owner without moving, so currentTank still points into them; other
    // is left with no pointer into records it no longer owns.
    tanks = std::move(other.tanks);
    currentTank = other.currentTank;
    other.currentTank = nullptr;
    // Field by field, so the controls object and its default centres stay those of this record.
    controls->steeringMode = other.controls->steeringMode;
    controls->option0 = other.controls->option0;
    controls->toggle1 = other.controls->toggle1;
    controls->toggle2 = other.controls->toggle2;
    controls->toggle3 = other.controls->toggle3;
    controls->toggle4 = other.controls->toggle4;
    controls->leftStick = other.controls->leftStick;
    controls->rightStick = other.controls->rightStick;
    levels = std::move(other.levels);
    selectedLevel = other.selectedLevel;
    sfxVolume = other.sfxVolume;
    musicVolume = other.musicVolume;
    difficulty = other.difficulty;
    helpFlag = other.helpFlag;
    halfwayComicShown = other.halfwayComicShown;
    tutorialShown = other.tutorialShown;
}

void cPlayerStats::load() {
    m_keepFileAside = false;
    m_fileUnopened = false;
    zString path = getSaveFilePath();
    if (path.empty())
        return;
    zSafeFileStream::removeStaleTemporaries(path);
    for (int number = 1; number <= REFUSED_FILE_LIMIT; ++number)
        zSafeFileStream::removeStaleTemporaries(getRefusedFilePath(path, number));
    zFileStreamWin file(path, kReadMode);
    if (!file.isOpen()) {
        if (os::lastErrorIsMissingPath())
            return; // a new player
        logPrintf(u"Player stats: [%s] could not be opened (%s); the defaults are used and nothing is saved "
                  u"over it.",
                  path.c_str(), toWide(os::lastErrorText()).c_str());
        // save checks this flag and writes nothing while the path still holds something.
        m_fileUnopened = true;
        return;
    }
    if (file.getSize() == 0) {
        // No keep-aside flag: an empty file holds nothing worth copying, so the next save writes
        // over it.
        logRefusal(path, u"it is empty"); // nothing in it to keep: saved over
        return;
    }

    // Only a count that matches the tag's is read on.
    cSaveFileReader header(file);
    const zString tag(kTag);
    uint32_t tagLength = header.readU32();
    // Example: a stored length of 11 matches "PLAYERSTATS" and its 11 narrow units are compared;
    // any other length leaves tagged false without reading them.
    bool tagged = tagLength == tag.size() && header.readNarrowUnits(tagLength) == tag;
    uint32_t version = header.readU32();
    if (!tagged || !header.isOk()) {
        refuseFile(path, u"it is no player stats file");
        return;
    }
    if (version != kVersion && version != kPlainVersion) {
        refuseFile(path, formatString(u"its version %u is unknown", version));
        // Replaces whatever this object held before the call with the defaults.
        setDefaults();
        return;
    }

    zEncryptedStream deciphered(&file);
    // kVersion bodies are read through the deciphering wrapper, version 12 bodies straight from
    // the file.
    zDataStream& body = version == kVersion ? (zDataStream&)deciphered : (zDataStream&)file;
    cSaveFileReader reader(body);
    // The body is read into a separate record, so a damaged file leaves this one untouched and
    // adoptStoredFields takes only a body read whole.
    cPlayerStats read;
    if (!read.readBody(reader)) {
        refuseFile(path, zString(reader.getFailure()));
        return;
    }
    adoptStoredFields(read);

    if (version == kPlainVersion) {
        // The read handle is closed before save replaces the file at the same path.
        file.close();
        save();
    }
}

void cPlayerStats::refuseFile(const zString& path, const zString& reason) {
    logRefusal(path, reason);
    // save sees this flag and copies the file aside before writing over it.
    m_keepFileAside = true;
}

zString cPlayerStats::getRefusedFilePath(const zString& path, int number) {
    const zString first = path + REFUSED_FILE_SUFFIX;
    // Example: for a save path ending in playerstats.dat, number 1 gives playerstats.dat.bad and
    // number 3 gives playerstats.dat.bad.3.
    return number == 1 ? first : formatString(u"%s.%d", first.c_str(), number);
}

bool cPlayerStats::keepRefusedFile(const zString& path) {
    zFileSystem* fileSystem = getFileSystem();
    // Without a file system the existence test is skipped and the copy is tried anyway.
    if (fileSystem && !fileSystem->exists(path)) {
        m_keepFileAside = false; // gone: nothing is left to lose
        return true;
    }
    int number = 1;
    // Takes the lowest free number; a name held by an earlier refused file is never reused.
    while (number <= REFUSED_FILE_LIMIT && isTaken(getRefusedFilePath(path, number)))
        ++number;
    if (number > REFUSED_FILE_LIMIT) {
        // Those copies hold the earlier files; none of them is replaced.
        m_keepFileAside = false;
        logPrintf(u"Player stats: the unreadable [%s] is not kept: [%s] to [%s] are all taken.", path.c_str(),
                  getRefusedFilePath(path, 1).c_str(), getRefusedFilePath(path, REFUSED_FILE_LIMIT).c_str());
        // True lets save go on and write over the unreadable file.
        return true;
    }
    const zString aside = getRefusedFilePath(path, number);
    std::string failure;
    if (!copyFile(path, aside, failure)) {
        logPrintf(u"Player stats: the unreadable [%s] could not be kept as [%s]: %s", path.c_str(), aside.c_str(),
                  toWide(failure).c_str());
        // The flag stays set, so save writes nothing now and the next save tries the copy again.
        return false;
    }
    m_keepFileAside = false;
    logPrintf(u"Player stats: the unreadable [%s] is kept as [%s].", path.c_str(), aside.c_str());
    return true;
}

void cPlayerStats::save() {
    // The steps run in order: the unopened-file guard, then the keep-aside copy, then the write;
    // each can stop the save with a log line.
    zString path = getSaveFilePath();
    if (path.empty()) {
        logPrintf(u"Player stats not saved: there is no user folder.");
        return;
    }
    if (m_fileUnopened) {
        // The same test as isTaken: anything at the path, a dangling link included, keeps the
        // guard up.
        if (os::pathExists(path) || os::isSymbolicLink(path)) {
            logFileNotSaved(u"Player stats", path, "it could not be opened at the load and stays as it is");
            return;
        }
        m_fileUnopened = false; // gone: nothing is left to lose
    }
    if (m_keepFileAside && !keepRefusedFile(path)) {
        logFileNotSaved(u"Player stats", path, "the unreadable file stays in place until a copy of it is kept");
        return;
    }
    zSafeFileStream file;
    if (file.open(path)) {
        write(file);
        if (file.commit())
            return;
    }
    logFileNotSaved(u"Player stats", path, file.getFailure());
}
