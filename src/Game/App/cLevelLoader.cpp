/*
 * Loads a GLA set holding the requested level scene, or else the fallback scene of the same file.
 * It keeps that set, shares it with the level resources and scales it to world units, then builds
 * the level from the scene's first state. The loader owns the set: a later successful load
 * replaces it, and the destructor deletes it after clearing the level resources' pointer if that
 * still names this set. Warnings collect by text during the build and appear together in one
 * message box when load finishes.
 */
#include "Game/App/cLevelLoader.h"

#include "Game/App/cLevelBuildParts.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cLevelBounds.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Map/cMapControl.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "platform/zEngine.h"
#include "platform/zPlatform.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

namespace {

const zAABB2f kFullViewport(0.0f, 0.0f, 1.0f, 1.0f);
// The level camera's renderer shows the light sliders on the debug screen.
constexpr bool kLightDebugRows = true;

// A null set and a set without that scene both count as not holding it.
bool holdsScene(const cGlaSet* set, const zString& name) { return set && set->findScene(name); }

} // namespace

cLevelLoader::cLevelLoader(cLevelBuildParts& parts) : m_parts(parts) {
    gLevelBounds = zAABB2f(0.0f, 0.0f, 0.0f, 0.0f);
}

cLevelLoader::~cLevelLoader() {
    // The shared pointer is cleared only while it still refers to this loader's set, which is
    // deleted next, so no dangling pointer is left there.
    if (gLevelResources && gLevelResources->levelSet == m_levelSet)
        gLevelResources->levelSet = nullptr;
    delete m_levelSet;
}

void cLevelLoader::load(const zString& fileName, const zString& levelName, zWorld2Layer* layer) {
    // Warnings from an earlier load are dropped, and the layer is stored before the null check.
    m_warnings.clear();
    m_layer = layer;
    if (!layer)
        return;

    zString sceneName = levelName;
    cGlaSet* set = loadSet(fileName, sceneName);
    if (!set) {
        sceneName = kFallbackLevelName;
        set = loadSet(fileName, sceneName);
    }
    if (!set)
        return;
    // The previous set is deleted only once a replacement holding the scene has been found; a
    // failed load returns above and keeps the old one.
    delete m_levelSet;
    m_levelSet = set;

    if (gLevelResources)
        gLevelResources->levelSet = m_levelSet;
    m_levelSet->setScale(WORLD_UNITS_PER_PIXEL, true);

    m_scene = m_levelSet->findScene(sceneName);
    if (m_scene) {
        if (zWorld2Obj* fragments = m_parts.createFragmentManager())
            m_layer->addObject(fragments);
        if (!m_scene->getStates().empty())
            loadGround(*m_scene->getStates().front());
        addLevelCamera();
    }
    showWarnings();
}

cGlaSet* cLevelLoader::loadSet(const zString& fileName, const zString& levelName) {
    // A set without the scene is deleted here, so a failed lookup keeps nothing.
    cGlaSet* set = loadGlaSetScenes(fileName, levelName);
    if (holdsScene(set, levelName))
        return set;
    delete set;
    return nullptr;
}

void cLevelLoader::addWarning(const zString& text) {
    for (Warning& warning : m_warnings)
        if (warning.text == text) {
            // Repeats of the same text are counted instead of added, so the message box gets one
            // line per distinct warning.
            ++warning.repeats;
            return;
        }
    m_warnings.push_back(Warning{text, 0});
}

float cLevelLoader::levelCameraZoom(int32_t deviceFamily, int32_t screenHeight, bool hiRes) {
    // The desktop zoom scales with the screen height: a 1080-pixel-high screen gives 1080 / 768 =
    // 1.40625 times kBaseZoom.
    if (deviceFamily == cDisplaySettings::DESKTOP_FAMILY)
        return (float)screenHeight / kReferenceScreenHeight * kBaseZoom;
    return hiRes ? kHiResZoom : kBaseZoom;
}

void cLevelLoader::addLevelCamera() {
    zEngine* engine = zEngine::getInstance();
    zPlatform* platform = zPlatform::getInstance();
    // If the platform, engine or display settings are missing, the values fall back to an unknown
    // family, height 0 and no high resolution.
    const int32_t family = platform ? platform->getDeviceFamily() : zPlatform::FAMILY_UNKNOWN;
    const int32_t screenHeight = engine ? engine->getScreenHeight() : 0;
    const bool hiRes = gDisplaySettings && gDisplaySettings->hiRes;

    auto* camera = new zWorld2Camera();
    camera->setZoom(levelCameraZoom(family, screenHeight, hiRes));
    camera->setViewport(kFullViewport);
    camera->setClearEnabled(false);
    camera->setRenderer(new zWorld2CameraRendererDefault(kLightDebugRows));
    m_layer->addObject(camera);
}

void cLevelLoader::showWarnings() {
    if (m_warnings.empty())
        return;
    zString text;
    for (const Warning& warning : m_warnings)
        text += warning.text + u" (" + formatString(u"%d", warning.repeats + 1) + u")\n";
    // The list is emptied before the box is shown.
    m_warnings.clear();
    showMessageBox(kWarningCaption, text);
}

zString cLevelLoader::levelTag() const {
    // With no scene loaded the tag reads "[]".
    return zString(u"[") + (m_scene ? m_scene->getName() : zString()) + u"]";
}
