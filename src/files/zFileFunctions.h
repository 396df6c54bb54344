#pragma once
// File-system functions for the rest of the program; fileExists also asks
// the mounted pack. Without a file system they find nothing.

#include "core/zString.h"

#include <vector>

bool fileExists(const zString& path);
void listFiles(const zString& folder, std::vector<zString>& files);
void listDirectories(const zString& folder, std::vector<zString>& folders);
// Folders first, then files, appended to one list.
void listDirectoriesAndFiles(const zString& folder, std::vector<zString>& entries);
bool createDirectory(const zString& path);
bool removePath(const zString& path);
bool isFile(const zString& path);
bool isDirectory(const zString& path);
