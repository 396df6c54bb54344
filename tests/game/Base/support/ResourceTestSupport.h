#pragma once
// The game's resource records need what the running program has: a window
// with its renderer, the mixer and music service, the engine with its asset
// loader, display settings for a device, and a current asset set. The files
// they load are written by the tests into the scratch start folder as
// "res/...": pictures, Ogg sounds (copies of one short tone), fonts and
// scene files of empty named scenes.

#include "game/Base/support/DeviceTestSupport.h"
#include "gfx2d/support/FontTestFiles.h"
#include "gla/support/GlaWriter.h"
#include "platform/EngineTestSupport.h"
#include "support/LogCapture.h"

#include "assets/zAssetManager.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zMusicSystem_Software.h"
#include "image/zImage.h"
#include "platform/zRenderContext.h"
#include "platform/zScreenWin.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace resourcetest {

using devicetest::kDesktopFamily;
using devicetest::kDesktopType;
using devicetest::kHandheldFamily;
using devicetest::kHandheldType;
using devicetest::kHiResFamily;
using devicetest::kHiResType;

// Pixel size of the states of the scenes written here.
constexpr float kSceneWidth = 64.0f;
constexpr float kSceneHeight = 32.0f;

class ResourceFixture : public enginetest::EngineFixture, protected devicetest::CurrentDevice {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        makePlatform();
        new zAudioSystem_Software();
        new zMusicSystem_Software();
        zScreenWin* window = new zScreenWin();
        m_platform->setScreen(window);
        ASSERT_TRUE(window->getRenderContext() && window->getRenderContext()->hasRenderer())
            << "no OpenGL 2.0 context under this display";
        startEngine();
        pushNewAssets();
    }
    void TearDown() override {
        dropDevice();
        EngineFixture::TearDown();
    }

    void useDevice(int32_t deviceType, int32_t deviceFamily) { makeDeviceCurrent(*m_engine, deviceType, deviceFamily); }

    std::string prepare(const std::string& name) {
        const std::string path = startFile(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return path;
    }
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(prepare(name), std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }

    // An opaque picture whose colours come from the seed.
    void writePicture(const std::string& name, int32_t width, int32_t height, uint32_t seed = 1) {
        zImage image(width, height, RGBA_8888, 1);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.setPixel(x, y, zRGBA((uint8_t)(seed * 37u + (uint32_t)x), (uint8_t)(seed * 91u + (uint32_t)y),
                                           (uint8_t)seed, 255));
        ASSERT_TRUE(image.save(zString(prepare(name).c_str()))) << name;
    }

    // A copy of one short mono tone; the tone is encoded once per test.
    void writeSound(const std::string& name) {
        if (m_tone.empty()) {
            m_tone = m_root.file("tone.ogg");
            const std::string command = std::string(QUARNEL_MAKE_OGG) + " '" + m_tone + "' 1 2205 22050";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        std::filesystem::copy_file(m_tone, prepare(name), std::filesystem::copy_options::overwrite_existing);
    }
    void writeSounds(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            writeSound(name);
    }

    // A scene file whose scenes have the given state counts, each state one
    // frame of kSceneWidth x kSceneHeight pixels without elements.
    void writeSceneStates(const std::string& name, const std::vector<std::pair<std::string, int>>& scenes) {
        std::vector<glatest::GlaWriter> records;
        for (const auto& scene : scenes) {
            glatest::GlaWriter body;
            body.str("").u16(0).str("").u16((uint32_t)scene.second);
            for (int i = 0; i < scene.second; ++i) {
                body.str("State" + std::to_string(i)).vec(kSceneWidth, kSceneHeight).f32(30.0f).colour(zRGBA()).u16(1);
                body.vec(0, 0).vec(kSceneWidth, kSceneHeight).str("").u16(0).u16(0);
            }
            records.push_back(glatest::sceneRecord(scene.first, {}, body));
        }
        writeBytes(name, glatest::glaFile(16, glatest::GlaWriter().str("Menu").u16(0), 1, records).bytes);
    }
    void writeScenes(const std::string& name, const std::vector<std::string>& sceneNames) {
        std::vector<std::pair<std::string, int>> scenes;
        for (const std::string& sceneName : sceneNames)
            scenes.emplace_back(sceneName, 1);
        writeSceneStates(name, scenes);
    }

    // "<stem>.bin" and its page "<stem>.png": glyphs for "$", "#" and "A" of
    // the given width, side by side; "$" sits 2 pixels right of the pen and
    // 10 above the baseline, "#" at the pen and 4 above.
    void writeFont(const std::string& stem, int32_t glyphWidth) {
        fonttest::FontRecipe recipe =
            fonttest::rowOfGlyphs({{'$', glyphWidth}, {'#', glyphWidth}, {'A', glyphWidth}}, 12, 10);
        recipe.glyphs[0].xOffset = 2;
        recipe.glyphs[1].yOffset = 4;
        writeBytes(stem + ".bin", fonttest::encodeFont(recipe));
        writePicture(stem + ".png", glyphWidth * 3, 12);
    }


private:
    std::string m_tone;
};

// Every line that begins with "WARNING: Missing ".
inline std::vector<std::string> missingLines(const testsupport::LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.lines)
        if (line.rfind("WARNING: Missing ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Position of the first line that holds the text; the line count when none does.
inline size_t lineHolding(const std::vector<std::string>& lines, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return lines.size();
}

} // namespace resourcetest
