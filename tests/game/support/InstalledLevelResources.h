#pragma once
// A level resource record made under the current asset set with no level
// files on disk (each miss logged into the capture), installed as the current
// level's while it lives. Tests put their own sets and effects into its
// fields; the record does not own them. Destroy it before its asset set.

#include "support/LogCapture.h"

#include "Game/Base/resources/cLevelResources.h"

#include <memory>

namespace gametest {

class InstalledLevelResources {
public:
    InstalledLevelResources() : record(new cLevelResources()) { gLevelResources = record.get(); }
    ~InstalledLevelResources() { gLevelResources = nullptr; }
    InstalledLevelResources(const InstalledLevelResources&) = delete;
    InstalledLevelResources& operator=(const InstalledLevelResources&) = delete;

    testsupport::LogCapture missing;
    std::unique_ptr<cLevelResources> record;
};

} // namespace gametest
