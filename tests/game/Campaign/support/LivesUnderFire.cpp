/*
 * Spends the test player's lives by making each tank that comes into play frail while the player
 * holds fire. Each new tank gets one hit point and a DestructionNote sharing a cell with the loop;
 * when the tank is gone the cell's damage kind is recorded and the cell dropped.
 * answerWhatStopsPlay handles what comes between lives. The loop ends when the level is over, the
 * lives run out, a bought life plays, or the update limit passes, and the answers' totals are
 * copied into the result.
 */
#include "game/Campaign/support/LivesUnderFire.h"

#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/PlayInterruptions.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/level/cMissionFailedMenu.h"
#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"
#include "support/player/PlayReport.h"

#include <memory>

namespace campaigntest {

namespace {

// A frail tank's hit points: below any weapon's hit.
constexpr float kFrailHitPoints = 1.0f;
// Marks a cell whose tank has not been destroyed yet; onDestroy writes only over this value.
constexpr int32_t kNoDestruction = -1;

// A part of a frail tank: notes the damage kind of its destruction.
class DestructionNote : public zComponent2 {
public:
    explicit DestructionNote(std::shared_ptr<int32_t> kind) : m_kind(std::move(kind)) {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<DestructionNote, cEventDestroy>(this, &DestructionNote::onDestroy)));
    }

private:
    void onDestroy(cEventDestroy* event) {
        // Only the first destroy event is kept, so a later one for the same tank cannot change the
        // recorded kind.
        if (*m_kind == kNoDestruction)
            *m_kind = event->damageKind;
    }

    std::shared_ptr<int32_t> m_kind;
};

bool levelOver() {
    // Over once a level-end menu exists or the mission-failed menu shows; without a HUD the level
    // is never over.
    return gHud && (gHud->levelEndMenu.get() || (gHud->missionFailedMenu && gHud->missionFailedMenu->isVisible()));
}

} // namespace

LivesUnderFire spendEveryLifeUnderFire(CampaignSession& session, int32_t mostUpdates) {
    LivesUnderFire spent;
    spent.livesAtStart = gPlayerStats ? gPlayerStats->lives : 0;
    PlayAnswers answers;
    // The destruction kind of the frail tank in play, once it is lost.
    std::shared_ptr<int32_t> destroyedBy;
    // A bought life counts only once a tank is in play again, so the loop keeps updating through
    // the respawn.
    const auto boughtLifePlays = [&] { return answers.livesBought > 0 && gPlayerTank.get() != nullptr; };
    // The hunters are left standing to take every life.
    session.player().setHoldingFire(true);
    session.updateUntil(
        [&] {
            if (levelOver())
                return true;
            // A cell with no tank in play means the tracked tank was lost; its kind, still -1 if
            // no destroy event came, is recorded and the cell cleared so the next tank is
            // prepared.
            if (destroyedBy && !gPlayerTank.get()) {
                ++spent.tanksLost;
                spent.destroyedBy.push_back(*destroyedBy);
                destroyedBy.reset();
            }
            answerWhatStopsPlay(session, answers);
            if (boughtLifePlays() || answers.outOfLives)
                return true;
            cVorlashObject* tank = gPlayerTank.get();
            // The cell's presence marks the current tank as prepared, so each tank is made frail
            // once.
            if (tank && !destroyedBy) {
                destroyedBy = std::make_shared<int32_t>(kNoDestruction);
                tank->maxHitPoints = kFrailHitPoints;
                tank->setHitPoints(kFrailHitPoints);
                tank->addComponent(new DestructionNote(destroyedBy));
            }
            return false;
        },
        mostUpdates, true);
    // Released here so later play in the session fires again.
    session.player().setHoldingFire(false);
    spent.respawns = answers.respawns;
    spent.livesBought = answers.livesBought;
    spent.goldSpent = answers.goldSpentOnLives;
    // True only when a bought life is playing and the level has not ended.
    spent.playsOn = boughtLifePlays() && !levelOver();
    spent.endedWith = testplayer::describePlay(session.player()) + "; " + describeAnswers(answers);
    return spent;
}

} // namespace campaigntest
