/*
 * Holds the endless-mode flag, which starts off, and recognises endless levels by a name prefix.
 */
#include "Game/Base/cGameMode.h"

bool gEndlessMode = false;

namespace {

const zString kEndlessPrefix = u"endless";

} // namespace

bool isEndlessLevelName(const zString& levelName) {
    // The comparison is case-sensitive: "endless3" matches, "Endless3" does not, and "endles" is
    // too short.
    return levelName.size() >= kEndlessPrefix.size() && levelName.compare(0, kEndlessPrefix.size(), kEndlessPrefix) == 0;
}
