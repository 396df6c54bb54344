#pragma once
// The process's command line as one text, as the engine reads it.

#include "core/zString.h"

#include <vector>

// Splits at blanks outside double quotes, then strips the quotes at both
// ends of each argument.
std::vector<zString> splitCommandLine(const zString& commandLine);

// Joins program arguments into one command line; arguments that are empty or
// hold a blank are put in double quotes.
zString joinCommandLine(int argc, const char* const* argv);

// The folder that the last "-z_fileoffset FOLDER" of the arguments names, as
// given; empty without one.
zString findFileOffset(const std::vector<zString>& arguments);
// That folder with "/" separators: where the program works and finds its
// files, below the folder it was started in.
zString fileOffsetFolder(const zString& fileOffset);
