/*
 * Turns the split command line into cGameOptions in one left-to-right pass. -game and -nosplash
 * each set a flag. -file and -level take the next argument as their value and skip over it.
 * Anything else is passed over, and a later repeat overwrites an earlier one.
 */
#include "Game/App/cGameOptions.h"

#include <algorithm>

namespace {

// The argument after i, or an empty text when there is none.
zString valueAfter(const std::vector<zString>& arguments, size_t i) {
    return i + 1 < arguments.size() ? arguments[i + 1] : zString();
}

zString toLevelsFilePath(zString path) {
    // Backslashes become slashes and one trailing slash is dropped, so "res\levels\" becomes
    // "res/levels".
    std::replace(path.begin(), path.end(), u'\\', u'/');
    if (!path.empty() && path.back() == u'/')
        path.pop_back();
    return path;
}

} // namespace

cGameOptions readGameOptions(const std::vector<zString>& arguments) {
    cGameOptions options;
    size_t i = 0;
    while (i < arguments.size()) {
        const zString& argument = arguments[i];
        if (argument == u"-file") {
            options.levelsFile = toLevelsFilePath(valueAfter(arguments, i));
            i += 2;
        } else if (argument == u"-level") {
            options.levelName = valueAfter(arguments, i);
            i += 2;
        } else if (argument == u"-game") {
            options.startInLevel = true;
            ++i;
        } else if (argument == u"-nosplash") {
            options.showSplash = false;
            ++i;
        } else {
            ++i;
        }
    }
    return options;
}
