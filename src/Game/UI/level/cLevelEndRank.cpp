// The level-end menu's rank: the step a run's destruction reaches, its title
// and dog tag, shown on the scene's tag and kept in the level record when it
// is not worse than the best.

#include "Game/UI/level/cLevelEndMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDifficulty.h"
#include "core/zLog.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"

#include <cmath>
#include <string>

namespace {

constexpr int32_t kRankSteps = 3;
// A third, as the steps' bounds are worked out: 33, 67 and 100 once rounded.
constexpr float kStepPercent = 33.333332f;
constexpr float kPercent = 100.0f;
const char16_t* const kRankTitles[2 * kRankSteps] = {u"LAME DUCK", u"NUT CRACKER", u"DER WOLF",
                                                     u"LIL' PUSSY", u"IRONSIDES", u"BEARCLAW"};
const char16_t* const kDogTagScene = u"DogTag";
const char16_t* const kDogTag = u"DogTag";
const char16_t* const kTag = u"Tag";
const char16_t* const kRankingSprite = u"RankingSprite";
const char16_t* const kRankText = u"Text";
const zString kQuote = u"\"";

// The nested scene's first state behind the scene element of that name.
cGlaSceneState* nestedState(const cGlaSceneState* state, const zString& name) {
    const cGlaElementScene* element = state ? state->findSceneElement(name) : nullptr;
    const cGlaScene* nested = element ? element->scene.valueAt(0) : nullptr;
    return nested && !nested->getStates().empty() ? nested->getStates().front().get() : nullptr;
}

// The player of the scene element of that name within the player.
cGlaControllerScene* nestedPlayer(const cGlaControllerScene* player, const zString& name) {
    auto* element = player ? player->findElementAs<cGlaControllerSceneElement>(name) : nullptr;
    return element ? element->getSceneController() : nullptr;
}

} // namespace

cLevelEndMenu::Rank cLevelEndMenu::rankFor(float destroyed, int32_t difficulty) {
    const int32_t percent = (int32_t)std::lround(destroyed * kPercent);
    Rank rank;
    rank.step = 1;
    for (int32_t step = 1; step <= kRankSteps; ++step)
        if (std::lround((float)step * kStepPercent) >= percent) {
            rank.step = step;
            break;
        }
    if (percent >= (int32_t)kPercent)
        rank.step = kRankSteps;
    zString kind;
    if (difficulty == DIFFICULTY_EASY || difficulty == DIFFICULTY_HARD) {
        kind = difficulty == DIFFICULTY_EASY ? u"easy-" : u"hard-";
        rank.title = kRankTitles[difficulty * kRankSteps + rank.step - 1];
    } else {
        rank.step = 1;
    }
    rank.tag = zString(u"tag-") + kind + u"0" + toWide(std::to_string(rank.step));
    return rank;
}

void cLevelEndMenu::setRankTag() {
    cLevelRecord* record = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr;
    const int32_t difficulty = gPlayerStats ? gPlayerStats->difficulty : 0;
    const float destroyed = record ? unitDestruction(*record) : 0.0f;
    const Rank rank = rankFor(destroyed, difficulty);

    // The tag's sprite element in the set, and its text box in the player.
    const cGlaScene* dogTagScene = glaSet ? glaSet->findScene(kDogTagScene) : nullptr;
    cGlaSceneState* tagState = nullptr;
    if (dogTagScene && !dogTagScene->getStates().empty())
        tagState = nestedState(nestedState(dogTagScene->getStates().front().get(), kDogTag), kTag);
    cGlaElementSprite* rankingSprite = tagState ? tagState->findSprite(kRankingSprite) : nullptr;
    if (glaSet && !rankingSprite)
        logText(u"Level end: no [RankingSprite] under [DogTag] / [DogTag] / [Tag] in the HUD set");

    cGlaControllerScene* tagPlayer = nestedPlayer(nestedPlayer(nestedPlayer(scene.get(), kDogTag), kDogTag), kTag);
    auto* text = tagPlayer ? tagPlayer->findElementAs<cGlaControllerTextBox>(kRankText) : nullptr;
    if (text) {
        text->setFont(gCommonResources ? gCommonResources->fontBold48 : nullptr);
        text->setText(kQuote + rank.title + kQuote);
        text->setTextScale(RANK_TEXT_SCALE);
    } else if (scene) {
        logText(u"Level end: no text box [Text] under [DogTag] / [DogTag] / [Tag] in the scene");
    }

    if (record && record->bestUnitDestruction <= destroyed && difficulty >= record->bestDifficulty) {
        record->rankBadge = rank.tag;
        record->rankTitle = rank.title;
    }

    cGlaControllerSprite* picture = scene ? scene->findSpriteController(rank.tag) : nullptr;
    if (!picture) {
        if (scene)
            logText(zString(u"Level end: the scene has no sprite [") + rank.tag + u"]");
        return;
    }
    if (!rankingSprite)
        return;
    for (auto& key : rankingSprite->sprite.getKeys())
        key.value = picture->getSprite();
    // The tag's player shows the picture from its next frame on; this one too.
    if (tagPlayer)
        if (auto* shown = tagPlayer->findElementAs<cGlaControllerSprite>(kRankingSprite))
            shown->applyFrame(cGlaFrameTime());
}
