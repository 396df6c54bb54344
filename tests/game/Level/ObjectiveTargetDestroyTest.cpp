// The target-destroyed effect of objective targets, with the demo pack's
// level resources: each destruction of a marked target leaves an effect
// object at its place that plays once and deletes itself, with the sound.

#include "game/UI/support/HudTestSupport.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Level/cObjectiveTargetDestroyCreator.h"
#include "Game/Level/cObjectiveTargetDestroyEffect.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"

#include <vector>

namespace {

class ObjectiveTargetDestroyTest : public hudtest::HudFixture {
protected:
    cVorlashObject* addTarget(float x, float y) {
        auto* target = new cVorlashObject();
        target->setPosition(zVec2f(x, y));
        target->addComponent(new cObjectiveTargetDestroyCreator());
        app->main->addObject(target);
        return target;
    }
    static void destroy(zWorld2Obj* target) {
        cEventObjectDestroyed destroyed;
        target->sendEvent(&destroyed);
    }
    // The objects of the game layer that carry the effect.
    std::vector<zWorld2Obj*> effects() const {
        std::vector<zWorld2Obj*> found;
        app->main->forEachObject([&](zWorld2Obj* object) {
            if (!object->isDeleted() && object->findComponent(cObjectiveTargetDestroyEffect::getStaticClass()))
                found.push_back(object);
        });
        return found;
    }
    static zSound* uiSound() { return soundOn(cObjectiveTargetDestroyCreator::SOUND_GROUP); }
};

TEST_F(ObjectiveTargetDestroyTest, TwoTargetsDestroyedAtOnceLeaveTwoEffectsThatEachGoWhenTheyStop) {
    ASSERT_NE(gLevelResources->targetDestroyedState, nullptr) << "the demo pack's effect";
    ASSERT_TRUE(gLevelResources->targetDestroyedState->isAnimated());
    ASSERT_NE(gLevelResources->objectiveDestroyedSound, nullptr);
    cVorlashObject* first = addTarget(3, 4);
    cVorlashObject* second = addTarget(-5, 6);
    EXPECT_EQ(toNarrow(cObjectiveTargetDestroyCreator::getStaticClass()->getName()),
              "cObjectiveTargetDestroyCreator");

    destroy(first);
    EXPECT_EQ(uiSound(), gLevelResources->objectiveDestroyedSound);
    // Another sound in between shows that the second destruction plays it again.
    playUiSound(cObjectiveTargetDestroyCreator::SOUND_GROUP, gLevelResources->objectiveCompleteSound, 1, 1, false);
    ASSERT_NE(uiSound(), gLevelResources->objectiveDestroyedSound);
    destroy(second);
    EXPECT_EQ(uiSound(), gLevelResources->objectiveDestroyedSound);
    frame(); // the layer takes in what was added during its pass
    const std::vector<zWorld2Obj*> made = effects();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->getPosition(), zVec2f(3, 4));
    EXPECT_EQ(made[1]->getPosition(), zVec2f(-5, 6));
    for (zWorld2Obj* object : made) {
        auto* effect = static_cast<cObjectiveTargetDestroyEffect*>(
            object->findComponent(cObjectiveTargetDestroyEffect::getStaticClass()));
        EXPECT_EQ(effect->getState(), gLevelResources->targetDestroyedState);
        ASSERT_NE(effect->getCurrentController(), nullptr);
        EXPECT_FALSE(effect->getCurrentController()->isLooping());
        EXPECT_EQ(effect->getCurrentController()->getSpeed(), 0.5f);
    }

    // Half speed: two updates a frame of the effect.
    const int32_t frames = gLevelResources->targetDestroyedState->frameCount;
    int updates = 1;
    while (!effects().empty() && updates < 1000) {
        frame();
        ++updates;
    }
    EXPECT_GE(updates, 2 * (frames - 1));
    EXPECT_LE(updates, 2 * frames + 1);
    EXPECT_TRUE(effects().empty());

    // A target destroyed again makes one more.
    destroy(first);
    frame();
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(ObjectiveTargetDestroyTest, AStillEffectGoesOnItsFirstUpdateAndATargetOutOfTheWorldMakesNone) {
    glatest::SceneBuilder kit;
    cGlaSceneState* still = kit.addSceneState(u"Target-Destroyed", 1);
    cGlaSceneState* packState = gLevelResources->targetDestroyedState;
    gLevelResources->targetDestroyedState = still;
    destroy(addTarget(1, 1));
    frame();
    EXPECT_TRUE(effects().empty()) << "made and gone in one update";
    gLevelResources->targetDestroyedState = packState;

    auto* loose = new cVorlashObject();
    loose->addComponent(new cObjectiveTargetDestroyCreator());
    destroy(loose);
    EXPECT_TRUE(effects().empty());
    delete loose;
}

} // namespace
