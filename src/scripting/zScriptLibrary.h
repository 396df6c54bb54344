#pragma once
// Script libraries: `require "NAME"` in any script finds the library
// "res/scripts/library/NAME.lua" (dots in the name are folder separators)
// through the engine's files, the mounted pack first, then the disk, and
// nowhere else: Lua's own searchers, which would read the working folder,
// package.path and C modules, are taken out. A library missing from both is
// named in require's error ("module 'NAME' not found"); one that does not
// compile is an error of its own. Either fails the requiring script only,
// which its caller reports.

struct lua_State;

// The folder below the program's files that holds the libraries.
extern const char* const kScriptLibraryFolder;

// Makes package.searchers the preload searcher (package.preload, which
// reads no file) and the library searcher; without the package library
// nothing is installed (logged).
// May raise a Lua error: call it inside a protected call.
void installScriptLibrarySearcher(lua_State* state);
