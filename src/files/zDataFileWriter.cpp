#include "files/zDataFileWriter.h"

#include "files/zFile.h"

std::string formatDataFileText(const Json::Value& root) {
    Json::StyledWriter writer;
    return writer.write(root);
}

bool writeDataFile(const zString& path, const Json::Value& root) {
    zFile file;
    if (!file.open(path, 1))
        return false;
    std::string text = formatDataFileText(root);
    return file.write(text.data(), (uint32_t)text.size()) > 0;
}
