#pragma once
// The web addresses the legal page and the links screen open: the
// publisher's licence agreement, privacy policy and terms of service, the
// maker's page per device family and the game's own site. They are game
// settings read from "res/web_links.zdf" (object "web_links", one text per
// key); each is empty unless set there. Opening an empty address opens
// nothing and logs one line; the platform opens only web and mail addresses.

#include "core/zString.h"

#include <cstdint>

class cGlaControllerScene;

struct cWebLinks {
    static const char16_t* const FILE_NAME;

    zString licence;      // "licence"
    zString privacy;      // "privacy"
    zString terms;        // "terms"
    zString makerFamily2; // "maker_family2": the maker's page for device family 2
    zString makerDesktop; // "maker_desktop"
    zString makerOther;   // "maker_other": every other family
    zString gameSite;     // "game_site"

    // The settings of the file; all empty when it is missing or damaged (logged).
    static cWebLinks load(const zString& fileName = FILE_NAME);
    // The loaded settings, read from the file on first use.
    static cWebLinks& current();
    // Reads the file again on the next use of current().
    static void forget();

    // The maker's page for a device family.
    const zString& makerPageFor(int32_t deviceFamily) const;
};

// Asks the platform to open the address; an empty one, or no platform, opens
// nothing and logs one line naming what was asked for.
void openWebLink(const zString& address, const char* what);

// Shows the scene's buttons of that action while the address is set and
// hides them while it is empty: a link to nothing is not offered.
void offerLinkButtons(const cGlaControllerScene* scene, const zString& action, const zString& address);
