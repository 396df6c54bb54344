#pragma once
// The file-system service: one global object with the program's folders.
// The base does nothing; the platform supplies the working kind.

#include "core/zObject.h"

#include <vector>

class zDataStream;

class zFileSystem : public zObject {
    Z_DECLARE_CLASS(zFileSystem)

public:
    // Becomes the global file system; the destructor clears it.
    zFileSystem();
    ~zFileSystem() override;

    // Listings append "folder/name" entries and never clear the list.
    virtual void listFiles(const zString& folder, std::vector<zString>& files);
    virtual void listDirectories(const zString& folder, std::vector<zString>& folders);
    virtual bool isFile(const zString& path);
    virtual bool isDirectory(const zString& path);
    // Makes missing parents too; an existing folder gives false.
    virtual bool createDirectory(const zString& path);
    virtual bool exists(const zString& path);
    // Mode 0 reads, any other mode writes; the stream is owned by the caller.
    virtual zDataStream* openStream(const zString& path, int mode);
    virtual void setWorkingDirectory(const zString& path);
    // Removes a file, or a folder with everything in it; a missing path gives true.
    virtual bool remove(const zString& path);

    // "/" separators, no trailing "/".
    const zString& getWorkingDirectory() const { return m_workingDirectory; }
    const zString& getProgramPath() const { return m_programPath; }
    const zString& getDataDirectory() const { return m_dataDirectory; }
    const zString& getAppDataDirectory() const { return m_appDataDirectory; }
    const zString& getDocumentsDirectory() const { return m_documentsDirectory; }
    const zString& getCachesDirectory() const { return m_cachesDirectory; }
    const zString& getTempDirectory() const { return m_tempDirectory; }

protected:
    zString m_workingDirectory;
    zString m_programPath;
    zString m_dataDirectory;
    zString m_appDataDirectory;
    zString m_documentsDirectory;
    zString m_cachesDirectory;
    zString m_tempDirectory;
};

// The global file system; null before the platform makes it.
zFileSystem* getFileSystem();
