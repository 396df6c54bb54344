/*
 * Keeps the player's progress record and its level bookkeeping. setDefaults rebuilds the tank
 * records, the control settings and one level record per listed level. getCurrentLevel hands out
 * the record of the level in play, growing the list or falling back to an off-list run or a spare
 * record. The credit methods add in 64 bits and clamp each value into its range.
 */
#include "Game/Base/stats/cPlayerStats.h"

#include "Game/Base/settings/cLevelList.h"

#include "core/math/zMathUtil.h"
#include "core/zLog.h"

#include <algorithm>

namespace {

// value + amount, clamped to 0..ceiling; e.g. gold 999999990 plus 20 ends at MAX_GOLD, and a
// negative amount larger than the value ends at 0.
int32_t addWithin(int32_t value, int64_t amount, int64_t ceiling) {
    return (int32_t)std::clamp<int64_t>((int64_t)value + amount, 0, ceiling);
}

} // namespace

Z_DEFINE_CLASS(cPlayerStats, zObject)
Z_REGISTER_CLASS(cPlayerStats, nullptr);

cPlayerStats* gPlayerStats = nullptr;

cPlayerStats::cPlayerStats() {
    setDefaults();
}

cPlayerStats::~cPlayerStats() = default;

void cPlayerStats::setDefaults() {
    tanks.clear();
    currentTank = nullptr;
    controls.reset();
    levels.clear();

    armourBoostFactor = DEFAULT_ARMOUR_BOOST_FACTOR;
    speedBoostFactor = DEFAULT_SPEED_BOOST_FACTOR;
    halfwayComicShown = false;
    currentLevel = 0;
    selectedLevel = 0;
    unitsDestroyedTotal = 0;
    objectsDestroyedTotal = 0;
    dropsSinceSuperDrop = 0;
    dropsSinceAmmoDrop = 0;
    victoryPoints = 0;
    lives = START_LIVES;
    gold = 0;
    difficulty = 0;
    for (int32_t index = 0; index < TANK_COUNT; ++index)
        tanks.push_back(std::make_unique<cPlayerTankRecord>(index));
    // front exists because the loop above makes TANK_COUNT records.
    currentTank = tanks.front().get();
    controls = std::make_unique<cControlSettings>();
    appendLevelRecords(getLevelCount());
    sfxVolume = DEFAULT_SFX_VOLUME;
    helpFlag = false;
    musicVolume = DEFAULT_MUSIC_VOLUME;
    tutorialShown.fill(false);
}

void cPlayerStats::appendLevelRecords(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        levels.push_back(std::make_unique<cLevelRecord>());
}

void cPlayerStats::enterLevel(const zString& sceneName) {
    // An empty or unlisted scene name finds -1 and gets a fresh record; each call replaces the
    // previous off-list run.
    m_offListRun.reset(findLevelIndex(sceneName) < 0 ? new cLevelRecord() : nullptr);
}

void cPlayerStats::leaveLevel() {
    m_offListRun.reset();
}

cLevelRecord* cPlayerStats::getCurrentLevel() {
    if (m_offListRun)
        return m_offListRun.get();
    // One more set of records, when that reaches the level; an index further
    // out gets no records that would only be saved as clutter.
    int64_t records = (int64_t)levels.size();
    // Example: 10 records and 10 listed levels; currentLevel 12 appends 10 records and answers
    // record 12, while currentLevel 25 appends nothing and falls to the spare.
    if (currentLevel >= records && currentLevel < records + getLevelCount())
        appendLevelRecords(getLevelCount());
    if (currentLevel >= 0 && currentLevel < (int32_t)levels.size())
        return levels[(size_t)currentLevel].get();
    // The spare is made once, so the log line appears once per stats object.
    if (!m_spareLevel) {
        logPrintf(u"Player stats: level %d has no record (\"%s\" lists %d levels); a spare record is used and not saved.",
                  currentLevel, LEVEL_INFORMATION_FILE, getLevelCount());
        m_spareLevel = std::make_unique<cLevelRecord>();
    }
    return m_spareLevel.get();
}

zString cPlayerStats::getCurrentLevelName() const {
    return getLevelScene(currentLevel);
}

bool cPlayerStats::spendGold(int32_t amount) {
    if (amount > gold || amount < 0)
        return false;
    gold -= amount;
    return true;
}

int32_t cPlayerStats::getMaxVictoryPoints() const {
    // Example: 10 level records at 8 points each allow 80.
    return saturateToInt32((int64_t)levels.size() * cLevelRecord::MAX_POINTS);
}

void cPlayerStats::addGold(int32_t amount) {
    gold = addWithin(gold, amount, MAX_GOLD);
}

void cPlayerStats::addLives(int32_t count) {
    lives = addWithin(lives, count, MAX_LIVES);
}

void cPlayerStats::addVictoryPoints(int32_t points) {
    victoryPoints = addWithin(victoryPoints, points, getMaxVictoryPoints());
}

void cPlayerStats::addDestroyed(int32_t units, int32_t objects) {
    unitsDestroyedTotal = saturateToInt32((int64_t)unitsDestroyedTotal + units);
    objectsDestroyedTotal = saturateToInt32((int64_t)objectsDestroyedTotal + objects);
}
