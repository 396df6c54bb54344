#pragma once
// The file system over the portability layer.

#include "files/zFileSystem.h"

class zFileSystem_Win : public zFileSystem {
    Z_DECLARE_CLASS(zFileSystem_Win)

public:
    // Application data: <user data>/<company>/<application>; documents:
    // <user documents>/<application>. Both are made when missing. A name
    // that is not a plain folder name (isPlainName) gives way to the
    // default name, so the folders stay inside the user's folders.
    zFileSystem_Win(const zString& companyName, const zString& applicationName);

    void listFiles(const zString& folder, std::vector<zString>& files) override;
    void listDirectories(const zString& folder, std::vector<zString>& folders) override;
    bool isFile(const zString& path) override;
    bool isDirectory(const zString& path) override;
    bool createDirectory(const zString& path) override;
    bool exists(const zString& path) override;
    zDataStream* openStream(const zString& path, int mode) override;
    void setWorkingDirectory(const zString& path) override;
    bool remove(const zString& path) override;

private:
    void listEntries(const zString& folder, std::vector<zString>* files, std::vector<zString>* folders);
};
