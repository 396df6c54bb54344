#pragma once
// The screens a player meets beside the campaign's own path, each passed
// once by clicks and keys as a player would: the splash at program start,
// the help from the options screen, the pause menu's restart question
// answered "No", and the shop's buy screen opened and cancelled. None
// of them changes the progress.

namespace campaigntest {

class CampaignSession;

struct FrontEndVisit {
    // The splash gave way to the main menu by itself.
    bool splashLeft = false;
    // A help page showed, Back led to the main menu again, and the difficulty stayed.
    bool helpSeen = false;
    // The pause menu asked "are you sure", was answered "No" and closed.
    bool questionDeclined = false;
    // An upgrade's buy screen opened and closed
    // on "Cancel", and the points stayed.
    bool buyScreensCancelled = false;
};

// From the splash at start to the main menu.
bool waitOutTheSplash(CampaignSession& session);
// From the running main menu through the options screen, each of its pages
// shown, to the help's first page and back; then the links screen and back.
bool visitTheHelpFromTheOptions(CampaignSession& session);
// In play: the pause menu, its restart question answered "No", and play again.
bool declineTheRestartQuestion(CampaignSession& session);
// On the shop between levels: the points and an upgrade's buy screen, each cancelled.
bool cancelTheBuyScreens(CampaignSession& session);

} // namespace campaigntest
