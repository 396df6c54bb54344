#pragma once
// Reading ".cgla" files into sets: whole files, requested scenes with their
// direct dependencies, and the listings that skip the template block.

#include "core/zString.h"

#include <vector>

class cGlaSet;
class zAssetLoader;
class zDataStream;

// A new set (count 0, the caller owns it) from a stream at the file's start;
// requested names empty reads every scene, else only those named (exactly)
// and the set is partial. Null, with a log line, for a damaged file.
cGlaSet* readGlaSet(zDataStream& stream, const std::vector<zString>& requestedNames);
// Null when the file cannot be opened.
cGlaSet* loadGlaSet(const zString& path);
cGlaSet* loadGlaSetScenes(const zString& path, const zString& sceneName);
// The named scenes and the scenes they list as dependencies (not further).
cGlaSet* loadGlaSetSceneList(const zString& path, const std::vector<zString>& names);
// Untouched when the file does not open, is damaged or its version is above
// the newest.
void listGlaSceneNames(const zString& path, std::vector<zString>& names);
// Appends the scenes whose template name is exactly templateName; nothing for
// a file that does not open, is damaged or is newer than the newest.
void listGlaScenesByTemplate(const zString& path, const zString& templateName, std::vector<zString>& names);

// The loader's GLA-set kind (cached under the path).
void registerGlaSetAssetKind(zAssetLoader& loader);
