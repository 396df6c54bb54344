#pragma once
// The player's progress: money, points and lives, the level being played,
// career totals, first-run flags, the control settings, the two tank records
// and one record per level of the level list. A plain record that the
// screens, the HUD and the player's objects read and change directly. The
// game application makes the one instance (gPlayerStats), loads it at
// start-up and saves it to "playerstats.dat" in the user folder.

#include "Game/Base/stats/cControlSettings.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/settings/cDifficulty.h"

#include "core/zObject.h"

#include <array>
#include <memory>
#include <vector>

class cSaveFileReader;
class zDataStream;

class cPlayerStats : public zObject {
    Z_DECLARE_CLASS(cPlayerStats)
public:
    static constexpr int TANK_COUNT = 2;
    static constexpr int TUTORIAL_PAGE_COUNT = 5;
    static constexpr int32_t START_LIVES = 3;
    static constexpr float DEFAULT_ARMOUR_BOOST_FACTOR = 4.0f;
    static constexpr float DEFAULT_SPEED_BOOST_FACTOR = 1.5f;
    static constexpr float DEFAULT_SFX_VOLUME = 1.0f;
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
    // Ceilings of gold and lives: a save file's values are held to them and
    // credits stop there. Both gather over any number of replays; these lie
    // far beyond a campaign's worth and far below the int32 ceiling.
    static constexpr int32_t MAX_GOLD = 999999999;
    static constexpr int32_t MAX_LIVES = 9999;

    // The save file's name within the user folder.
    static const char16_t* const SAVE_FILE_NAME;
    // Beside the save file: copies of files that could not be read, kept
    // before a save replaces them, each under a name of its own: the suffix,
    // then the suffix with ".2" up to ".<REFUSED_FILE_LIMIT>".
    static const char16_t* const REFUSED_FILE_SUFFIX;
    static constexpr int REFUSED_FILE_LIMIT = 9;

    cPlayerStats();
    ~cPlayerStats() override;

    // Every field back to its default: new tank records, control settings
    // and one new level record per listed level.
    void setDefaults();

    // The off-list run's record while such a level is in play (enterLevel),
    // else the record of currentLevel. When currentLevel is not below the number
    // of records, one more record per listed level is appended first. With
    // no record at currentLevel even then (an empty level list, an index
    // further out), a spare record that is never saved, and one log line
    // naming the level file.
    cLevelRecord* getCurrentLevel();
    // A level is about to be played, by scene name. One off the level list
    // (the endless level of "-game") plays on a run record of its own, new
    // for each start and never saved: getCurrentLevel answers it until
    // leaveLevel, so that no campaign level's record takes the run.
    void enterLevel(const zString& sceneName);
    // Play has left the level; getCurrentLevel is currentLevel's record again.
    void leaveLevel();
    // The level in play is off the level list.
    bool isPlayingOffList() const { return m_offListRun != nullptr; }
    // The scene name of currentLevel; empty past the level list.
    zString getCurrentLevelName() const;
    // Takes the amount from the gold and answers true; an amount above the
    // gold, or below 0, spends nothing and answers false.
    bool spendGold(int32_t amount);

    // The most victory points play can earn: MAX_POINTS of every level record.
    int32_t getMaxVictoryPoints() const;
    // Credits held between 0 and their ceilings (MAX_GOLD, MAX_LIVES,
    // getMaxVictoryPoints) instead of overflowing.
    void addGold(int32_t amount);
    void addLives(int32_t count);
    void addVictoryPoints(int32_t points);
    // The career counters; they stop at the int32 ceiling.
    void addDestroyed(int32_t units, int32_t objects);

    // Writes the save file whole or not at all: a save that cannot be
    // written keeps the previous file and logs why. An unreadable file is
    // copied aside first, under the first of the refused names where nothing
    // is; while that copy cannot be made the file stays as it is and nothing
    // is saved. An empty one is not copied, nor one found with every refused
    // name taken (logged): those are saved over. Nothing is saved over a file
    // the load could not open.
    void save();
    // The file's bytes: the tag and version plain, the rest enciphered.
    void write(zDataStream& stream) const;
    // Removes the new files that saves cut short left beside the save file
    // and its refused copies (zSafeFileStream::removeStaleTemporaries), then
    // reads the save file over the defaults. Only a missing file is a new
    // player, quietly. A file that cannot be opened is logged and left as it
    // is: no save replaces it while it stays. An empty, foreign or damaged
    // file leaves the defaults (an unknown version sets them again) and is
    // logged; all but the empty one are kept beside the new one at the next
    // save. An old plain file is rewritten at once.
    void load();
    // "playerstats.dat" in the user folder; empty while no file system exists.
    static zString getSaveFilePath();

    int32_t dropsSinceSuperDrop = 0;
    int32_t dropsSinceAmmoDrop = 0;
    int32_t gold = 0;
    int32_t victoryPoints = 0;
    int32_t lives = START_LIVES;
    int32_t currentLevel = 0;
    int32_t selectedLevel = 0;
    int32_t unitsDestroyedTotal = 0;
    int32_t objectsDestroyedTotal = 0;
    bool helpFlag = false;
    bool halfwayComicShown = false;
    std::array<bool, TUTORIAL_PAGE_COUNT> tutorialShown = {};
    float armourBoostFactor = DEFAULT_ARMOUR_BOOST_FACTOR;  // not saved
    float speedBoostFactor = DEFAULT_SPEED_BOOST_FACTOR;    // not saved
    std::unique_ptr<cControlSettings> controls;
    cPlayerTankRecord* currentTank = nullptr;  // one of tanks
    int32_t difficulty = DIFFICULTY_EASY;      // or DIFFICULTY_HARD
    std::vector<std::unique_ptr<cPlayerTankRecord>> tanks;
    std::vector<std::unique_ptr<cLevelRecord>> levels;
    float sfxVolume = DEFAULT_SFX_VOLUME;
    float musicVolume = DEFAULT_MUSIC_VOLUME;

private:
    void appendLevelRecords(int32_t count);
    // The body of the file (everything after the version).
    void writeBody(zDataStream& stream) const;
    // Reads a body into these stats, which hold their defaults; false (the
    // reader says why) when the body cannot be read whole.
    bool readBody(cSaveFileReader& reader);
    // Takes over every stored field of other.
    void adoptStoredFields(cPlayerStats& other);
    // Marks the file as unusable: logged now, copied aside at the next save.
    void refuseFile(const zString& path, const zString& reason);
    // Copies a refused file beside itself, once; false, logged, when the
    // copy could not be made whole (it is tried again at the next save).
    bool keepRefusedFile(const zString& path);
    // The refused copy's name of that number, 1 to REFUSED_FILE_LIMIT.
    static zString getRefusedFilePath(const zString& path, int number);

    // Stands in for the current level record while the level list is empty.
    std::unique_ptr<cLevelRecord> m_spareLevel;
    // The run of a level off the list while it is in play; none otherwise.
    std::unique_ptr<cLevelRecord> m_offListRun;
    bool m_keepFileAside = false;
    // The file was there but could not be opened at the load: it may hold
    // good progress, so nothing is saved over it while it stays.
    bool m_fileUnopened = false;
};

// The program's one player-stats record; set and cleared by the game application.
extern cPlayerStats* gPlayerStats;
