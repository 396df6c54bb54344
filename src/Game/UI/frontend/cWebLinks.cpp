/*
 * Reads the link addresses from a data file into one lazily created shared cWebLinks, picks the
 * maker's page by device family, and opens an address or offers its buttons only when it is set.
 * current() loads on its first call and keeps the result until forget() drops it.
 */
#include "Game/UI/frontend/cWebLinks.h"

#include "core/zLog.h"
#include "files/zDataFile.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerScene.h"
#include "platform/zPlatform.h"

#include <memory>

const char16_t* const cWebLinks::FILE_NAME = u"res/web_links.zdf";

namespace {

const char* const kSection = "web_links";
constexpr int32_t kFamilyTwo = 2;

// A function-local static, so the holder is created on the first call and lives until the program
// ends.
std::unique_ptr<cWebLinks>& loaded() {
    static std::unique_ptr<cWebLinks> s_links;
    return s_links;
}

} // namespace

cWebLinks cWebLinks::load(const zString& fileName) {
    cWebLinks links;
    zDataFile data;
    // A failed load logs only when the parser has error text; either way every address stays
    // empty.
    if (!data.load(fileName)) {
        if (!data.getErrorText().empty())
            logPrintfNarrow("Web links: %s does not parse; no address is set", toNarrow(fileName).c_str());
        return links;
    }
    // A file without the "web_links" section gives all-empty links and no log line.
    if (!data.openSection(kSection))
        return links;
    links.licence = data.getString("licence", "");
    links.privacy = data.getString("privacy", "");
    links.terms = data.getString("terms", "");
    links.makerFamily2 = data.getString("maker_family2", "");
    links.makerDesktop = data.getString("maker_desktop", "");
    links.makerOther = data.getString("maker_other", "");
    links.gameSite = data.getString("game_site", "");
    return links;
}

cWebLinks& cWebLinks::current() {
    std::unique_ptr<cWebLinks>& links = loaded();
    if (!links)
        links.reset(new cWebLinks(load()));
    return *links;
}

void cWebLinks::forget() { loaded().reset(); }

// Family 2 is tested before the desktop family, so it wins if the two are equal; any other value
// gets makerOther.
const zString& cWebLinks::makerPageFor(int32_t deviceFamily) const {
    if (deviceFamily == kFamilyTwo)
        return makerFamily2;
    if (deviceFamily == zPlatform::FAMILY_DESKTOP)
        return makerDesktop;
    return makerOther;
}

void openWebLink(const zString& address, const char* what) {
    zPlatform* platform = zPlatform::getInstance();
    if (address.empty() || !platform) {
        logPrintfNarrow("Web links: no address for %s; nothing opened", what);
        return;
    }
    platform->openUrl(address);
}

void offerLinkButtons(const cGlaControllerScene* scene, const zString& action, const zString& address) {
    if (!scene)
        return;
    // Each controller of the scene that is a pressable with this action name is shown or hidden;
    // the others are left alone.
    for (const auto& controller : scene->getControllers())
        if (cGlaControllerPressable* button = cGlaControllerPressable::fromController(controller.get()))
            if (button->getActionName() == action)
                button->setVisible(!address.empty());
}
