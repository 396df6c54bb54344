#pragma once
// GLA tests that load assets: the test GL renderer and asset host, a file
// system over the scratch folder, a current asset set, and scene bytes read
// as the file "res/scene.cgla" of the scratch folder.

#include "assets/support/AssetTestSupport.h"
#include "gla/support/GlaReadSupport.h"
#include "support/FileTestSupport.h"

#include <filesystem>

namespace glatest {

class GlaAssetFixture : public assettest::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        fileSystem.reset(new zFileSystem_Win(u"TestCompany", u"TestApp"));
        std::filesystem::create_directories(folder.file("res"));
        assets.reset(new zAssetManager());
        assets->pushCurrent();
    }
    void TearDown() override {
        assets->popCurrent();
        assets.reset();
        fileSystem.reset();
        AssetFixture::TearDown();
    }
    zString scenePath() const { return path("res/scene.cgla"); }
    std::unique_ptr<RecordBytes> bytesOf(const GlaWriter& writer, int32_t version) {
        return std::unique_ptr<RecordBytes>(new RecordBytes(writer, version, scenePath()));
    }

    filestest::ScratchHome home;
    std::unique_ptr<zFileSystem_Win> fileSystem;
    std::unique_ptr<zAssetManager> assets;
};

} // namespace glatest
