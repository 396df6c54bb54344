#pragma once
// The HUD's announcement part: banners, new objectives and tutorial pages
// wait in two queues and are shown one at a time, each when its place on
// the screen is free. Owned by the HUD, whose banner, popups and loading
// screen it shows them on; it owns the waiting entries.

#include "Game/UI/hud/cHudFightWatch.h"
#include "Game/UI/hud/cHudQueueEntry.h"

#include <cstdint>
#include <memory>
#include <vector>

class cHud;
class cVorlashObject;
class zWorld2Layer;

class cHudAnnouncements {
public:
    using Queue = std::vector<std::unique_ptr<cHudQueueEntry>>;

    explicit cHudAnnouncements(cHud& hud);
    cHudAnnouncements(const cHudAnnouncements&) = delete;
    cHudAnnouncements& operator=(const cHudAnnouncements&) = delete;

    // Banners and objective popups waiting to be shown, first in front.
    const Queue& messageQueue() const { return m_messageQueue; }
    // Tutorial pages waiting to be shown, first in front.
    const Queue& tutorialQueue() const { return m_tutorialQueue; }

    // Forgets what waits in one queue.
    void clearMessages() { m_messageQueue.clear(); }
    void clearTutorials() { m_tutorialQueue.clear(); }

    void queueMessage(std::unique_ptr<cHudQueueEntry> entry);
    void queueTutorial(std::unique_ptr<cHudQueueEntry> entry);
    // Queues the tutorial page (0 to 4) unless it was shown before or waits
    // already; it is marked shown when it comes on the screen. Another index
    // is logged once and skipped. A page that comes up during play (the
    // briefing gone) waits for a calm moment.
    void queueTutorialPage(int32_t index);
    // One update of the given length: shows the next waiting banner and the
    // next waiting tutorial page, at most one of each, when their places are
    // free (and, for a page that waits for it, the tank out of any fight).
    void serveQueues(float seconds);

private:
    void serveMessageQueue();
    void serveTutorialQueue();
    bool isTutorialPageQueued(int32_t index) const;
    // Puts the page on the tutorial card and marks it shown.
    void showTutorialPage(const cHudQueueEntry& entry);
    bool isLoadingScreenShown() const;
    const cVorlashObject* tank() const;
    zWorld2Layer* gameLayer() const;

    cHud& m_hud;
    Queue m_messageQueue;
    Queue m_tutorialQueue;
    cHudFightWatch m_fightWatch;
};
