#pragma once
// The game's classes as the campaign's reach check sees them: those made in
// play, those that are only bases, those made as parts of other objects,
// and the few a campaign run never makes, each with why. Every registered
// game class is in exactly one of these lists or is a message (an event)
// or abstract; the consistency test holds them to the class registry.

#include "game/Campaign/support/ClassCensus.h"

#include <vector>

namespace campaigntest {

// The campaign's levels and the screens beside them put every class in
// play: the class reach check fails on what was never made (cleared, it
// would only report it).
constexpr bool kClassReachEnforced = true;
// The same for the script functions: the test player meets the secondary
// objectives, whose scripts call some of them, before the primaries.
constexpr bool kScriptReachEnforced = true;

// The levels, from the first, that the test player wins every time; the run
// reports every level past them that it does not win. All of them: the
// halfway comic, the game-complete sequence and the save are always checked.
constexpr int32_t kLevelsTheTestPlayerWins = 14;

struct LeftOutClass {
    const char* name;
    const char* why;
};

// Classes whose objects the game makes in play, by exact class.
const std::vector<const char*>& classesMadeInPlay();
// Classes never made as themselves: reached when a class derived from them is.
const std::vector<const char*>& classesOnlyBases();
// Classes made as members of other objects, with their owners.
const std::vector<ClassCensus::Part>& classesMadeAsParts();
// Classes a campaign run never makes, each with why: those that cannot
// appear on this platform, and those that nothing in a sound game makes
// (debug overlays, a popup whose flag nothing sets, the mark of a refused
// collision shape).
const std::vector<LeftOutClass>& classesLeftOut();
// Registered classes of the engine whose names look like the game's.
const std::vector<const char*>& engineClassesNamedLikeTheGames();

// Reached: seen, or for a base, a class derived from it seen.
bool classReached(const ClassCensus& census, const char* name);
// The classes made in play, bases and parts included, that were not reached.
std::vector<std::string> classesNotReached(const ClassCensus& census);

} // namespace campaigntest
