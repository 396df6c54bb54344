#pragma once
// Path utilities: "/" separators, no trailing "/". The functions that take a
// path apart take "\" for a separator too; the file name is what follows the
// last separator, and its extension what follows the last "." within it,
// unless that dot leads the name (".config" has none).

#include "core/zString.h"

// From start on, "\" becomes "/"; then one trailing "/" is dropped.
void normalizeSlashes(zString& path, size_t start = 0);
zString pathFromNarrow(const char* path);
zString pathFromWide(const char16_t* path);
// Folder normalised, "/", the name unchanged.
zString joinPath(const zString& folder, const zString& name);
// Folder as given, "/", the name normalised.
zString combinePath(const zString& folder, const zString& name);
// Folder, "/", name; no conversion.
zString appendPath(const zString& folder, const zString& name);
// The path before the file name, without the separator; empty when the path
// holds no separator.
zString parentFolder(const zString& path);
// Turns "\\" into "/", removes each folder name followed by "/..", and a
// trailing "/".
void normalizePath(zString& path);
// The path written relative to the base folder (compared case-blind).
zString makeRelativePath(const zString& path, const zString& base);
// The file name's extension without its dot; empty when it has none.
zString getExtension(const zString& path);
// Empty for a path ending in a separator.
zString getFileName(const zString& path);
// One name within a folder: not empty, not "." or "..", and without "/",
// "\\" or a zero unit, so joining it to a folder stays inside that folder.
bool isPlainName(const zString& name);
// A relative name that stays below the folder it is joined to: not empty,
// not absolute, no drive colon and no ".." part (content files name assets
// this way and must not leave the resource tree).
bool staysInsideTree(const zString& name);
// The file name without its extension.
zString getFileTitle(const zString& path);
// Replaces the file name's extension (or appends one); an empty extension
// removes the old one with its dot.
void replaceExtension(zString& path, const zString& extension);
// The suffix before the file name's extension (a.png gives ax2.png); at the
// end when the name has none.
zString insertNameSuffix(const zString& path, const zString& suffix);
