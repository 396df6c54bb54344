#pragma once
// How the respawn menu opens the buy screen for one life. The shop installs
// the link that builds its buy screen; without one the respawn menu's
// "buyLives" only says so in the log.

class cBaseMenu;

class cLifePurchaseLink {
public:
    // The installed link, or null.
    static cLifePurchaseLink* get();
    // Null uninstalls.
    static void install(cLifePurchaseLink* link);

    virtual ~cLifePurchaseLink();

    // A buy screen selling one respawn at the tuning's respawn cost, with
    // the parent to return to; the caller adds it to the parent's world
    // object. None when it cannot be made.
    virtual cBaseMenu* createLifePurchase(cBaseMenu& parent) = 0;
};
