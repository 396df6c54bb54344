#pragma once
// Writes JSON data files: a value tree in the library's styled form.

#include "core/zString.h"

#include <json/json.h>

#include <string>

std::string formatDataFileText(const Json::Value& root);
// Through zSafeFileStream: the file is replaced whole or left as it was;
// false when it could not be written, with the reason in failure (if given).
bool writeDataFile(const zString& path, const Json::Value& root, std::string* failure = nullptr);
