#pragma once
// Writes JSON data files: a value tree in the library's styled form.

#include "core/zString.h"

#include <json/json.h>

#include <string>

std::string formatDataFileText(const Json::Value& root);
// Through zFile for writing; false when the file does not open.
bool writeDataFile(const zString& path, const Json::Value& root);
