/*
 * Formats a value tree with the library's styled writer and stores the text through
 * zSafeFileStream.
 */
#include "files/zDataFileWriter.h"

#include "files/zSafeFileStream.h"

std::string formatDataFileText(const Json::Value& root) {
    Json::StyledWriter writer;
    return writer.write(root);
}

bool writeDataFile(const zString& path, const Json::Value& root, std::string* failure) {
    zSafeFileStream file;
    bool written = file.open(path);
    // Writing is skipped when open fails; in either failure case the reason comes from the stream.
    if (written) {
        file.writeBytes(formatDataFileText(root));
        written = file.commit();
    }
    if (!written && failure)
        *failure = file.getFailure();
    return written;
}
