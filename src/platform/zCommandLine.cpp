/*
 * Converts between one command-line text and its list of arguments: splitCommandLine tokenises the
 * text, joinCommandLine builds such a text from argv, and the two file-offset helpers read
 * -z_fileoffset from the split list.
 */
#include "platform/zCommandLine.h"

#include "files/zPath.h"

#include <cstring>

// Quote marks stay inside the token while splitting, and only the outer runs are stripped
// afterwards. For example, a "b c" d gives a, b c and d, and an argument made only of quotes, such
// as "", becomes an empty argument that stays in the list.
std::vector<zString> splitCommandLine(const zString& commandLine) {
    std::vector<zString> arguments;
    zString token;
    bool insideQuotes = false;
    for (char16_t unit : commandLine) {
        if (unit == u' ' && !insideQuotes) {
            if (!token.empty())
                arguments.push_back(token);
            token.clear();
            continue;
        }
        if (unit == u'"')
            insideQuotes = !insideQuotes;
        token += unit;
    }
    if (!token.empty())
        arguments.push_back(token);

    for (zString& argument : arguments) {
        size_t first = argument.find_first_not_of(u'"');
        if (first == zString::npos) {
            argument.clear();
            continue;
        }
        size_t last = argument.find_last_not_of(u'"');
        argument = argument.substr(first, last - first + 1);
    }
    return arguments;
}

zString joinCommandLine(int argc, const char* const* argv) {
    zString line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            line += u' ';
        // Empty arguments are quoted so that splitCommandLine gives them back as empty arguments
        // instead of dropping them.
        bool quoted = argv[i][0] == 0 || std::strchr(argv[i], ' ') != nullptr;
        if (quoted)
            line += u'"';
        line += zString(argv[i]);
        if (quoted)
            line += u'"';
    }
    return line;
}

zString findFileOffset(const std::vector<zString>& arguments) {
    zString offset;
    // The loop stops one short of the end so the option always has a value; ++i steps over that
    // value, and a later option overwrites an earlier one.
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (compareNoCase(arguments[i], u"-z_fileoffset") == 0)
            offset = arguments[++i];
    return offset;
}

zString fileOffsetFolder(const zString& fileOffset) {
    zString folder = fileOffset;
    normalizeSlashes(folder);
    return folder;
}
