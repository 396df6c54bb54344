/*
 * Keeps two queues of announcement entries and shows them on the HUD one at a time. Entries come
 * in through queueMessage, queueTutorial and queueTutorialPage, which skips a page already shown
 * or already waiting in either queue. Each update, serveQueues first updates the fight watch with
 * the tank, then serves the message queue, then the tutorial queue. A message is taken only while
 * the notification banner is hidden. A tutorial entry is taken only while neither the loading
 * screen nor the tutorial card is up and, if it waits for calm, while the fight watch reports
 * calm. Taken entries are destroyed once their show call returns.
 */
#include "Game/UI/hud/cHudAnnouncements.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cNewObjectivesPopup.h"
#include "Game/UI/hud/cObjectiveNotification.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "core/zLog.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

namespace {

// Takes the front entry off the queue; the others move up.
std::unique_ptr<cHudQueueEntry> takeFront(cHudAnnouncements::Queue& queue) {
    // Ownership is moved out before erasing, so the erased slot holds only a null pointer. Erasing
    // the front shifts every later entry up by one. Callers check that the queue is not empty
    // first.
    std::unique_ptr<cHudQueueEntry> entry = std::move(queue.front());
    queue.erase(queue.begin());
    return entry;
}

} // namespace

cHudAnnouncements::cHudAnnouncements(cHud& hud) : m_hud(hud) {}

void cHudAnnouncements::queueMessage(std::unique_ptr<cHudQueueEntry> entry) {
    m_messageQueue.push_back(std::move(entry));
}

void cHudAnnouncements::queueTutorial(std::unique_ptr<cHudQueueEntry> entry) {
    m_tutorialQueue.push_back(std::move(entry));
}

void cHudAnnouncements::queueTutorialPage(int32_t index) {
    // A bad index is logged only the first time: the flag is static, so it is shared by every
    // instance for the whole run. Every bad call returns without queueing.
    if (index < 0 || index >= cPlayerStats::TUTORIAL_PAGE_COUNT) {
        static bool s_reported = false;
        if (!s_reported)
            logPrintfNarrow("HUD: there is no tutorial page %d (0 to 4); nothing is shown", (int)index);
        s_reported = true;
        return;
    }
    // Without player stats no page is queued. The duplicate check covers both queues, so calling
    // this every frame for one page queues it once; once the page is shown, tutorialShown keeps it
    // out for good.
    if (!gPlayerStats || gPlayerStats->tutorialShown[(size_t)index] || isTutorialPageQueued(index))
        return;
    auto entry = std::make_unique<cHudQueueEntry>(cHudQueueEntry::TUTORIAL_PAGE);
    entry->title = gWeaponStats.tutorial_title[(uint32_t)index];
    entry->text = gWeaponStats.tutorial[(uint32_t)index];
    entry->page = index;
    // A page queued while the loading screen is up shows as soon as the screen goes. One queued
    // during play waits for the fight watch to report calm.
    entry->waitsForCalm = !isLoadingScreenShown();
    queueTutorial(std::move(entry));
}

bool cHudAnnouncements::isTutorialPageQueued(int32_t index) const {
    // The message queue is searched too, because a TUTORIAL_PAGE entry can arrive there through
    // queueMessage and serveMessageQueue shows it.
    for (const Queue* queue : {&m_messageQueue, &m_tutorialQueue})
        for (const std::unique_ptr<cHudQueueEntry>& entry : *queue)
            if (entry->kind == cHudQueueEntry::TUTORIAL_PAGE && entry->page == index)
                return true;
    return false;
}

void cHudAnnouncements::showTutorialPage(const cHudQueueEntry& entry) {
    m_hud.tutorialPopup->setPage(entry.title, entry.text);
    m_hud.tutorialPopup->show();
    // Seen once on the screen: a page still waiting when the level is left
    // comes again in the next level.
    if (gPlayerStats && entry.page >= 0 && entry.page < cPlayerStats::TUTORIAL_PAGE_COUNT)
        gPlayerStats->tutorialShown[(size_t)entry.page] = true;
}

void cHudAnnouncements::serveQueues(float seconds) {
    // The watch is updated before the tutorial queue is served, so isCalm sees this step's hit
    // points and elapsed time.
    m_fightWatch.update(tank(), seconds);
    serveMessageQueue();
    serveTutorialQueue();
}

void cHudAnnouncements::serveMessageQueue() {
    // At most one message is shown per update, and only the banner's visibility gates it, even for
    // the new-objective popup. The front entry is taken even when its kind is unknown; such an
    // entry is dropped unshown.
    if (m_messageQueue.empty() || m_hud.notification->isVisible())
        return;
    const std::unique_ptr<cHudQueueEntry> entry = takeFront(m_messageQueue);
    switch (entry->kind) {
    case cHudQueueEntry::OBJECTIVE_COMPLETE:
        m_hud.notification->showObjectiveComplete();
        break;
    case cHudQueueEntry::OBJECTIVE_FAILED:
        m_hud.notification->showSecondaryFailed();
        break;
    case cHudQueueEntry::EXTRACTION:
        m_hud.notification->showExtraction();
        break;
    case cHudQueueEntry::NEW_OBJECTIVE:
        m_hud.newObjectivePopup->setObjective(entry->objective);
        m_hud.newObjectivePopup->show();
        break;
    case cHudQueueEntry::TUTORIAL_PAGE:
        showTutorialPage(*entry);
        break;
    default:
        break;
    }
}

const cVorlashObject* cHudAnnouncements::tank() const {
    return castToVorlashObject(m_hud.playerTank.get());
}

zWorld2Layer* cHudAnnouncements::gameLayer() const {
    zWorld2* world = m_hud.getWorld();
    // The first layer is taken as the game layer. With no world or no layers this gives null, and
    // isCalm then skips the enemy search.
    return world && !world->getLayers().empty() ? world->getLayers().front() : nullptr;
}

bool cHudAnnouncements::isLoadingScreenShown() const {
    // A missing loading screen counts as not shown.
    const auto* screen = static_cast<const cLoadingScreen*>(m_hud.loadingScreen.get());
    return screen && screen->isVisible();
}

void cHudAnnouncements::serveTutorialQueue() {
    if (m_tutorialQueue.empty() || isLoadingScreenShown() || m_hud.tutorialPopup->isVisible())
        return;
    // Only the front entry's flag is checked, so a page that waits for calm holds back every page
    // behind it, even one that does not wait.
    if (m_tutorialQueue.front()->waitsForCalm && !m_fightWatch.isCalm(tank(), gameLayer()))
        return;
    const std::unique_ptr<cHudQueueEntry> entry = takeFront(m_tutorialQueue);
    // An entry of another kind is taken off and dropped without being shown.
    if (entry->kind == cHudQueueEntry::TUTORIAL_PAGE)
        showTutorialPage(*entry);
}
