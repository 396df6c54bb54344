/*
 * Holds the endless-mode flag and recognises endless levels by their name's prefix.
 */
#include "Game/Base/settings/cGameMode.h"

#include "core/zStringMatch.h"

bool gEndlessMode = false;

namespace {

const zString kEndlessPrefix = u"endless";

} // namespace

bool isEndlessLevelName(const zString& levelName) {
    return startsWith(levelName, kEndlessPrefix);
}
