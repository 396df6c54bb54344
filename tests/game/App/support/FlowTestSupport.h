#pragma once
// Doubles for the flow and application tests: a journal that notes, in order,
// the calls into the game's parts, the music stopping, asset sets emptying
// and screen objects going; and an engine with a mixer of 32 channels, a
// journalled music service and a window-sized screen.

#include "Game/App/cGameParts.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cLevelList.h"
#include "assets/zAssetHost.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zMusicSystem.h"
#include "core/zEventHandlerT.h"
#include "platform/zEngineEvents.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include "platform/FrameTestSupport.h"
#include "support/FileTestSupport.h"

#include <filesystem>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace flowtest {

using Journal = std::vector<std::string>;

// The journal entries from the first one equal to the text on.
inline Journal journalFrom(const Journal& journal, const std::string& first) {
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == first)
            return Journal(journal.begin() + (long)i, journal.end());
    return {};
}

// Which of the common and level resource sets exist now: " [common level]".
inline std::string existingBaseSets() {
    std::string sets;
    if (gCommonResources)
        sets += "common";
    if (gLevelResources)
        sets += sets.empty() ? "level" : " level";
    return " [" + sets + "]";
}

inline bool contains(const Journal& journal, const std::string& text) {
    return std::find(journal.begin(), journal.end(), text) != journal.end();
}

// What a journal entry adds about the moment it was made, or nothing.
using Detail = std::function<std::string()>;

// A screen object that notes its deletion and the pause and screen-size
// events it receives; deletion and pause notes end with the detail.
class JournalObject : public zWorld2Obj {
public:
    JournalObject(Journal& journal, std::string label, Detail detail = Detail())
        : m_journal(journal), m_label(std::move(label)), m_detail(std::move(detail)) {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<JournalObject, cEventPauseGame>(this, &JournalObject::onPause)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<JournalObject, zEventScreenSize>(this, &JournalObject::onSize)));
    }
    ~JournalObject() override { m_journal.push_back(m_label + " deleted" + detail()); }

private:
    std::string detail() const { return m_detail ? m_detail() : std::string(); }
    void onPause(cEventPauseGame*) { m_journal.push_back(m_label + " paused" + detail()); }
    void onSize(zEventScreenSize* event) {
        m_journal.push_back(m_label + " size " + std::to_string(event->width) + "x" + std::to_string(event->height));
    }

    Journal& m_journal;
    std::string m_label;
    Detail m_detail;
};

// An asset that notes when the set holding it lets it go.
class JournalAsset : public zAsset {
public:
    JournalAsset(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
    ~JournalAsset() override { m_journal.push_back(m_label + " assets emptied"); }

private:
    Journal& m_journal;
    std::string m_label;
};

inline void addJournalAsset(zAssetManager& set, Journal& journal, const std::string& label) {
    auto* asset = new JournalAsset(journal, label);
    asset->addRef();
    set.addAsset(zString(label.c_str()), asset);
}

class JournalMusic : public zMusicSystem {
public:
    explicit JournalMusic(Journal& journal) : m_journal(journal) {}
    zMusicStream* createMusicStream(const zString&) override { return nullptr; }
    void play(zMusicStream*) override {}
    void stop() override { m_journal.push_back("music stopped" + existingBaseSets()); }
    void pause() override {}
    void resume() override {}
    void setVolume(float) override {}

private:
    Journal& m_journal;
};

// Notes every call, the asset set current at each creation, and what the
// level load saw of the loader's resolution options. A resource set that
// does not exist is not deleted (nothing is noted). Creations and deletions
// of resource sets and the loader's creation note which of the common and
// level sets exist at that moment.
class RecordingParts : public cGameParts {
public:
    explicit RecordingParts(Journal& journal) : m_journal(journal) {}

    // Names the asset sets so that creations can say which one was current.
    void nameAssetSet(zAssetManager* set, const std::string& name) { m_setNames[set] = name; }
    zWorld2Obj* lastCursorHolder = nullptr;
    // Added to the notes of the screen objects made.
    Detail screenDetail;
    bool highResDuringLoad = false;
    bool glaDoublingDuringLoad = true;

    void registerGameScriptApi() override { note("script api registered"); }
    void attachMouseCursor(zWorld2Obj* holder) override {
        lastCursorHolder = holder;
        note("cursor attached");
    }

    void createHudResources() override { create("hud"); }
    void deleteHudResources() override { remove("hud"); }
    void createFrontEndResources() override { create("front-end"); }
    void deleteFrontEndResources() override { remove("front-end"); }
    void createGameEndResources() override { create("game-end"); }
    void deleteGameEndResources() override { remove("game-end"); }
    bool exists(const std::string& set) const { return m_existing.count(set) != 0 && m_existing.at(set); }

    zWorld2Obj* createHud() override { return screen("hud object"); }
    zWorld2Obj* createFrontEnd(int32_t number) override { return screen("front end " + std::to_string(number)); }
    zWorld2Obj* createSplash() override { return screen("splash"); }
    zWorld2Obj* createGameCompleteScreen() override { return screen("game complete"); }

    void createLevelLoader() override {
        m_loader = true;
        note("loader created" + existingBaseSets());
    }
    void loadLevel(const zString& levelsFile, const zString& levelName, zWorld2Layer* layer) override {
        if (zAssetHost* host = zAssetHost::getInstance())
            if (zAssetLoader* loader = host->getAssetLoader()) {
                highResDuringLoad = loader->getUseX2Variants();
                glaDoublingDuringLoad = loader->getScaleGlaSets();
            }
        note("load " + toNarrow(levelsFile) + "|" + toNarrow(levelName) + " into " + toNarrow(layer->getName()) +
             currentSet());
    }
    void countLevelDestructibles() override { note("destructibles counted"); }
    void deleteLevelLoader() override {
        if (m_loader)
            note("loader deleted");
        m_loader = false;
    }

private:
    void note(const std::string& text) { m_journal.push_back(text); }
    std::string currentSet() const {
        auto it = m_setNames.find(zAssetManager::getCurrent());
        return it == m_setNames.end() ? "" : " in " + it->second;
    }
    void create(const std::string& set) {
        m_existing[set] = true;
        note(set + " resources created" + currentSet() + existingBaseSets());
    }
    void remove(const std::string& set) {
        if (!exists(set))
            return;
        m_existing[set] = false;
        note(set + " resources deleted" + existingBaseSets());
    }
    zWorld2Obj* screen(const std::string& label) {
        note(label + " created" + currentSet());
        return new JournalObject(m_journal, label, screenDetail);
    }

    Journal& m_journal;
    std::map<zAssetManager*, std::string> m_setNames;
    std::map<std::string, bool> m_existing;
    bool m_loader = false;
};

// The engine of the game tests: a mixer of 32 channels and the journalled
// music service exist before it; the window is 1024 x 768. The start folder
// lists three levels, "demo1" to "demo3".
class GameEngineFixture : public frametest::FrameFixture {
protected:
    static constexpr int32_t kWidth = 1024;
    static constexpr int32_t kHeight = 768;

    void SetUp() override {
        FrameFixture::SetUp();
        forgetLevelList();
        std::filesystem::create_directories(startFile("res"));
        filestest::writeText(startFile("res/level_information.zdf"),
                             R"({"levels": [{"map_scene": "demo1", "level_name": "One"},
                                            {"map_scene": "demo2", "level_name": "Two"},
                                            {"map_scene": "demo3", "level_name": "Three"}]})");
    }
    void TearDown() override {
        forgetLevelList();
        FrameFixture::TearDown();
    }

    // The start folder's resource tree is the demo pack's, and the level
    // list is read from it when next asked for.
    void useTheDemoPack() {
        std::filesystem::remove_all(startFile("res"));
        std::filesystem::create_directory_symlink(std::string(QUARNEL_DEMO_PACK) + "/res", startFile("res"));
        forgetLevelList();
    }

    void startGameEngine(const zString& commandLine = u"quarnel") {
        if (!m_platform)
            makePlatform();
        new zAudioSystem_Software();
        new JournalMusic(journal);
        m_platform->setScreen(new frametest::SizedScreen(kWidth, kHeight));
        zEngineStartParams params;
        params.commandLine = commandLine;
        params.supportedResolutions = {{kWidth, kHeight}};
        testing::internal::CaptureStderr();
        m_engine = m_platform->createEngine(params);
        testing::internal::GetCapturedStderr();
    }

    Journal journal;
};

} // namespace flowtest
