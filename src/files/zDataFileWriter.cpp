#include "files/zDataFileWriter.h"

#include "files/zSafeFileStream.h"

std::string formatDataFileText(const Json::Value& root) {
    Json::StyledWriter writer;
    return writer.write(root);
}

bool writeDataFile(const zString& path, const Json::Value& root) {
    zSafeFileStream file;
    if (!file.open(path))
        return false;
    file.writeBytes(formatDataFileText(root));
    return file.commit();
}
