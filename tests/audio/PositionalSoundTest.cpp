/*
 * Tests how a zSoundManager, added to a 2D layer as a component, hands its fixed set of voices,
 * one per audio channel in its range, to the zSoundSource components of the layer's objects. A
 * source is heard by its distance from the layer's zSoundListener, fading between the listener's
 * inner and outer radii. When every voice is busy, a newcomer may take one by priority and then by
 * distance. Tests place objects and call update() so the manager reassesses its sources, then mix
 * blocks to move the channels on and read back the voices and their zChannelSoftware state. The
 * last test records the manager's debug drawing through a zGfx2D subclass that notes its shapes.
 */
#include "audio/zAudioSystem_Software.h"
#include "audio/zSound.h"
#include "audio/zSoundManager.h"
#include "audio/zSoundObject.h"
#include "audio/zSoundSource.h"
#include "audio/AudioTestSupport.h"
#include "gfx2d/zGfx2D.h"
#include "render/support/GLTestContext.h"
#include "render/zRenderer_OGL.h"
#include "render/zScreen.h"
#include "core/zEventUpdate.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace audiotest;

namespace {

const uint32_t kFirstChannel = 4;
const uint32_t kLastChannel = 31;
// Channels 4 to 31 inclusive give 28 voices; voice i plays on channel kFirstChannel + i.
const uint32_t kVoiceCount = kLastChannel - kFirstChannel + 1;
// Sources within 8 units play at full volume; those at 20 or beyond are silent.
const float kInner = 8.0f;
const float kOuter = 20.0f;
const uint32_t kLongFrames = 44100;

// A layer with a sound manager over channels 4 to 31 and a listener at the
// origin with radii 8 and 20.
class PositionalSoundTest : public testing::Test {
protected:
    // The sounds are made before anything joins the layer. The manager joins before initialise,
    // and the listener object is added afterwards, which is the listener the manager reports.
    // Objects passed to the layer are never deleted by the fixture; a test that removes one
    // deletes it itself.
    PositionalSoundTest() {
        // Three mono sounds: 44100 frames at level 1000, the same at 2000, and a 100-frame sound
        // at 1000 that ends within one mixed block.
        longSound.reset(makeSound(system, std::vector<int16_t>(kLongFrames, 1000), 1));
        otherSound.reset(makeSound(system, std::vector<int16_t>(kLongFrames, 2000), 1));
        shortSound.reset(makeSound(system, std::vector<int16_t>(100, 1000), 1));
        manager = new zSoundManager(kFirstChannel, kLastChannel);
        layer.addLayerComponent(manager);
        layer.initialise();
        listenerObject = new zWorld2Obj;
        listener = new zSoundListener;
        listener->setInnerRadius(kInner);
        listener->setOuterRadius(kOuter);
        listenerObject->addComponent(listener);
        layer.addObject(listenerObject);
    }

    // An object in the layer at (x, y) with a source of that priority.
    zSoundSource* addSource(float x, float y, int32_t priority, zSound* ownSound = nullptr, bool looping = false) {
        zWorld2Obj* object = new zWorld2Obj;
        object->setPosition(zVec2f(x, y));
        zSoundSource* source = new zSoundSource;
        source->setPriority(priority);
        source->setLooping(looping);
        // A null sound gives a source with nothing to play, which takes no voice.
        source->setSound(ownSound);
        object->addComponent(source);
        // Joining the layer registers the source, and it can get a voice at once, before any
        // update, as the radius test checks.
        layer.addObject(object);
        return source;
    }
    void update() {
        zEventUpdate event;
        // A fixed step of one sixtieth of a second.
        event.timeStep = 1.0f / 60.0f;
        event.stepsPerSecond = 60.0f;
        layer.update(&event);
    }
    void mixBlock() {
        // The mixed output is thrown away; mixing only moves the channels on.
        std::vector<int16_t> block(zAudioSystem_Software::kBlockFrames * 2);
        system.mix(block.data());
    }
    // The cast relies on the software audio system's channels being zChannelSoftware.
    zChannelSoftware& channel(uint32_t index) { return *static_cast<zChannelSoftware*>(system.getChannel(index)); }
    // The index of the voice the source holds, or -1.
    int32_t voiceOf(const zSoundSource* source) const {
        // Voice i is bound to channel kFirstChannel + i, so the index also picks the channel.
        const std::vector<zSoundVoice>& voices = manager->getVoices();
        for (size_t i = 0; i < voices.size(); ++i)
            if (voices[i].source == source)
                return (int32_t)i;
        return -1;
    }
    // Every voice busy with a looping source on the x axis.
    std::vector<zSoundSource*> fillVoices(const std::vector<int32_t>& priorities, const std::vector<float>& distances) {
        std::vector<zSoundSource*> sources;
        for (uint32_t i = 0; i < kVoiceCount; ++i)
            sources.push_back(addSource(distances[i], 0.0f, priorities[i], longSound.get(), true));
        return sources;
    }

    zAudioSystem_Software system;
    std::unique_ptr<zSound_Software> longSound, otherSound, shortSound;
    zWorld2Layer layer; // destroyed first: its objects stop their voices
    zSoundManager* manager;
    zWorld2Obj* listenerObject;
    zSoundListener* listener;
};

TEST_F(PositionalSoundTest, ManagerTakesItsChannelsAndTheListenersRadii) {
    EXPECT_EQ(manager->getVoices().size(), kVoiceCount);
    EXPECT_EQ(manager->getVoices().front().channel, system.getChannel(kFirstChannel));
    EXPECT_EQ(manager->getListener(), listener);
    EXPECT_EQ(manager->getInnerRadius(), kInner);
    EXPECT_EQ(manager->getOuterRadius(), kOuter);
    EXPECT_EQ(layer.getSoundManager(), manager);
    // Channels past the audio system's last are not taken.
    zSoundManager beyond(30, 40);
    // Of channels 30 to 40 only 30 and 31 exist, giving two voices.
    EXPECT_EQ(beyond.getVoices().size(), 2u);
}

TEST_F(PositionalSoundTest, VolumeFallsLinearlyBetweenTheRadii) {
    struct Case {
        float distance;
        float volume;
    } cases[] = {{0.0f, 1.0f}, {5.0f, 1.0f}, {8.0f, 1.0f}, {14.0f, 0.5f}, {19.0f, 1.0f / 12.0f}, {20.0f, 0.0f}, {25.0f, 0.0f}};
    // Between the radii the volume is (20 - d) / (20 - 8): 14 gives 6 / 12 = 0.5 and 19 gives 1 /
    // 12; at 20 it is already 0.
    for (const Case& c : cases) {
        // attenuate takes the squared distance and the source's own volume.
        EXPECT_FLOAT_EQ(manager->attenuate(c.distance * c.distance, 1.0f), c.volume) << c.distance;
        zSoundSource* source = addSource(0.0f, c.distance, 0, longSound.get(), true);
        // A source gets a voice only while it would be heard at all.
        EXPECT_EQ(source->hasVoice(), c.volume > 0.0f) << c.distance;
        EXPECT_FLOAT_EQ(source->getVolume(), c.volume) << c.distance;
        // Deleting the object and updating frees the voice, so each case starts with every voice
        // idle.
        source->getWorldObj()->deleteObject();
        update();
    }
    // A zero or negative source volume stays at zero rather than being scaled.
    EXPECT_EQ(manager->attenuate(1.0f, 0.0f), 0.0f);
    EXPECT_EQ(manager->attenuate(1.0f, -1.0f), 0.0f);
}

TEST_F(PositionalSoundTest, SourceLeavingTheOuterRadiusLosesItsVoice) {
    zSoundSource* source = addSource(10.0f, 0.0f, 0, longSound.get(), true);
    // The first free voice is voice 0.
    ASSERT_EQ(voiceOf(source), 0);
    source->getWorldObj()->setPosition(zVec2f(14.0f, 0.0f));
    update();
    // After the update the channel follows the new distance: 14 gives volume 0.5.
    EXPECT_FLOAT_EQ(channel(kFirstChannel).getVolume(), 0.5f);
    source->getWorldObj()->setPosition(zVec2f(20.0f, 0.0f));
    // At the outer radius the volume is 0, so the voice is freed and its channel stopped.
    update();
    EXPECT_FALSE(source->hasVoice());
    EXPECT_EQ(channel(kFirstChannel).getState(), (uint32_t)zChannelSoftware::STATE_STOPPED);
    EXPECT_EQ(voiceOf(source), -1);
}

TEST_F(PositionalSoundTest, LoopingSourceRestartsFromTheBeginningWhenBackInRange) {
    zSoundSource* source = addSource(10.0f, 0.0f, 0, longSound.get(), true);
    mixBlock();
    // One mix moves the channel past the start of the sound.
    EXPECT_GT(channel(kFirstChannel).getBytePosition(), 0u);
    source->getWorldObj()->setPosition(zVec2f(0.0f, 30.0f));
    update();
    EXPECT_FALSE(source->hasVoice());
    source->getWorldObj()->setPosition(zVec2f(0.0f, 10.0f));
    update();
    ASSERT_TRUE(source->hasLoopingVoice());
    zChannelSoftware& voice = channel(kFirstChannel + voiceOf(source));
    // The voice it gets back starts at byte 0, not where the old channel had reached.
    EXPECT_EQ(voice.getBytePosition(), 0u);
    EXPECT_EQ(voice.getSound(), longSound.get());
    EXPECT_EQ(voice.getState(), (uint32_t)(zChannelSoftware::STATE_PLAYING | zChannelSoftware::STATE_LOOPING));
}

// With every voice busy, who gives up a voice to a newcomer's one-shot.
TEST_F(PositionalSoundTest, BusyVoicesGoByPriorityThenDistance) {
    // Each case fills every voice with a looping source, priority 2 at distance 10 unless listed,
    // then asks for a voice for a priority-2 newcomer's one-shot.
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, int32_t>> priorities; // voice, priority; others 2
        std::vector<std::pair<uint32_t, float>> distances;    // voice, distance; others 10
        float newcomerDistance;
        int32_t expectedVoice; // -1: dropped
    } cases[] = {
        {"first lower priority", {{5, 1}, {9, 0}}, {}, 15.0f, 5},
        {"first farther source", {}, {{7, 15.0f}, {12, 16.0f}}, 12.0f, 7},
        {"all equally near", {}, {}, 10.0f, -1},
        {"all nearer", {}, {}, 12.0f, -1},
    };
    // In the first case voice 5 is taken, although voice 9 has a lower priority still: the first
    // holder of lower priority gives way. Likewise voice 7 at 15 goes before voice 12 at 16, as
    // the first holder farther than the newcomer's 12. A holder exactly as far as the newcomer
    // keeps its voice, and a newcomer farther than every holder is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> priorities(kVoiceCount, 2);
        std::vector<float> distances(kVoiceCount, 10.0f);
        for (auto& entry : c.priorities)
            priorities[entry.first] = entry.second;
        for (auto& entry : c.distances)
            distances[entry.first] = entry.second;
        std::vector<zSoundSource*> holders = fillVoices(priorities, distances);
        for (uint32_t i = 0; i < kVoiceCount; ++i)
            ASSERT_EQ(voiceOf(holders[i]), (int32_t)i);

        // Placed on the y axis at the case's distance from the listener.
        zSoundSource* newcomer = addSource(0.0f, c.newcomerDistance, 2);
        newcomer->play(otherSound.get(), 1.0f, 1.0f, true);
        EXPECT_EQ(voiceOf(newcomer), c.expectedVoice);
        if (c.expectedVoice >= 0) {
            EXPECT_TRUE(newcomer->hasOneShotVoice());
            EXPECT_FALSE(holders[c.expectedVoice]->hasVoice());
            EXPECT_EQ(channel(kFirstChannel + c.expectedVoice).getSound(), otherSound.get());
        }
        // Everything is deleted and updated away, so the next case starts with no registered
        // sources.
        for (zSoundSource* holder : holders)
            holder->getWorldObj()->deleteObject();
        newcomer->getWorldObj()->deleteObject();
        update();
        EXPECT_EQ(manager->getSourceCount(), 0);
    }
}

TEST_F(PositionalSoundTest, PlayBeforeTheLayerWaitsAndOnlyTheLastCallPlays) {
    zWorld2Obj* object = new zWorld2Obj;
    object->setPosition(zVec2f(3.0f, 0.0f));
    // Outside a layer, playSound only records the request on a source it creates.
    zSoundSource* source = object->playSound(longSound.get(), 1, 1.0f, 1.0f, true);
    ASSERT_NE(source, nullptr);
    // A second call reuses the same source and replaces the pending sound.
    EXPECT_EQ(object->playSound(otherSound.get(), 1, 1.0f, 1.0f, true), source);
    EXPECT_EQ(source->getPriority(), 1);
    EXPECT_TRUE(source->hasPendingOneShot());
    EXPECT_FALSE(source->hasVoice());
    // Joining the layer plays the pending one-shot, which is the second sound.
    layer.addObject(object);
    EXPECT_FALSE(source->hasPendingOneShot());
    ASSERT_TRUE(source->hasOneShotVoice());
    EXPECT_EQ(channel(kFirstChannel + voiceOf(source)).getSound(), otherSound.get());
    // Only one voice is busy, so the first request was dropped, not queued.
    int busy = 0;
    for (const zSoundVoice& voice : manager->getVoices())
        busy += voice.source != nullptr;
    EXPECT_EQ(busy, 1);
}

TEST_F(PositionalSoundTest, SoundObjectWithoutAVoiceDeletesItselfAtItsFirstUpdate) {
    // Every voice is busy with a priority-5 source at distance 1, so a priority-0 sound at the
    // listener can take none.
    std::vector<zSoundSource*> holders = fillVoices(std::vector<int32_t>(kVoiceCount, 5), std::vector<float>(kVoiceCount, 1.0f));
    zWeakRefT<zSoundObject> spawned(listenerObject->spawnSoundObject(longSound.get(), 0, 1.0f, 1.0f, true));
    ASSERT_TRUE(spawned);
    EXPECT_FALSE(spawned->getSource()->hasVoice());
    update();
    // Having no voice, the spawned object deleted itself at the update, which clears the weak
    // reference.
    EXPECT_FALSE(spawned);

    // One that plays lives until its sound has ended.
    holders.front()->getWorldObj()->deleteObject();
    update();
    zWeakRefT<zSoundObject> playing(listenerObject->spawnSoundObject(shortSound.get(), 0, 1.0f, 1.0f, true));
    ASSERT_TRUE(playing);
    EXPECT_TRUE(playing->getSource()->hasOneShotVoice());
    // The spawned object stands where the object that spawned it is.
    EXPECT_EQ(playing->getPosition().x, listenerObject->getPosition().x);
    update();
    EXPECT_TRUE(playing);
    mixBlock(); // the 100-frame sound ends
    // The object is gone only after the second update following the end of its sound.
    update();
    update();
    EXPECT_FALSE(playing);
}

// The box of a source comes from where its owner is when it registers.
TEST_F(PositionalSoundTest, RegistrationPlacesTheSourceAtItsOwner) {
    // The listener leaves the layer, so nothing is heard while the source registers.
    layer.removeObject(listenerObject);
    zWorld2Obj* object = new zWorld2Obj;
    object->setPosition(zVec2f(105.0f, 0.0f)); // before the source exists
    zSoundSource* source = new zSoundSource;
    source->setLooping(true);
    source->setSound(longSound.get());
    object->addComponent(source);
    layer.addObject(object);
    // The bounds are a box of half-width 0.5 around the owner: 105 - 0.5 = 104.5 and 0 + 0.5 =
    // 0.5.
    EXPECT_FLOAT_EQ(source->getBounds().minX, 104.5f);
    EXPECT_FLOAT_EQ(source->getBounds().maxY, 0.5f);
    EXPECT_FALSE(source->hasVoice()); // nobody listens yet
    // The update finds the source in the tree around the listener.
    listenerObject->setPosition(zVec2f(100.0f, 0.0f));
    layer.addObject(listenerObject);
    // The listener at 100 is 5 away from the source, inside the inner radius.
    update();
    EXPECT_TRUE(source->hasLoopingVoice());
}

TEST_F(PositionalSoundTest, EndedOrUnloopedSoundsFreeTheirVoices) {
    zSoundSource* source = addSource(0.0f, 0.0f, 0, shortSound.get(), true);
    mixBlock(); // loops
    update();
    ASSERT_TRUE(source->hasLoopingVoice());
    // With looping off, the sound runs to its end in the next block.
    source->setLooping(false);
    mixBlock(); // ends
    update();
    // The ended sound's voice is freed at the update.
    EXPECT_FALSE(source->hasVoice());
    // Not looping: not started again.
    update();
    EXPECT_FALSE(source->hasVoice());
}

TEST_F(PositionalSoundTest, PausingTheLayerPausesBusyVoicesWithoutFreeingThem) {
    zSoundSource* source = addSource(0.0f, 0.0f, 0, longSound.get(), true);
    zChannelSoftware& voice = channel(kFirstChannel + voiceOf(source));
    layer.setUpdateEnabled(false);
    EXPECT_TRUE(voice.getState() & zChannelSoftware::STATE_PAUSED);
    EXPECT_TRUE(source->hasVoice());
    // Only busy voices are paused: the idle channel next to the source's is not.
    EXPECT_FALSE(channel(kFirstChannel + 1).getState() & zChannelSoftware::STATE_PAUSED);
    layer.setUpdateEnabled(true);
    EXPECT_FALSE(voice.getState() & zChannelSoftware::STATE_PAUSED);
    EXPECT_TRUE(source->hasVoice());
}

TEST_F(PositionalSoundTest, LeavingTheLayerStopsAndFreesBothVoices) {
    zSoundSource* source = addSource(0.0f, 0.0f, 0, longSound.get(), true);
    // The source now holds two voices at once, a looping one for its own sound and a one-shot for
    // otherSound.
    source->play(otherSound.get(), 1.0f, 1.0f, false);
    ASSERT_TRUE(source->hasLoopingVoice());
    ASSERT_TRUE(source->hasOneShotVoice());
    zWorld2Obj* object = source->getWorldObj();
    // Removing the object stops both voices and unregisters the source, leaving every channel
    // without a sound.
    layer.removeObject(object);
    EXPECT_FALSE(source->hasVoice());
    EXPECT_FALSE(source->isRegistered());
    EXPECT_EQ(manager->getSourceCount(), 0);
    for (uint32_t i = 0; i < kVoiceCount; ++i)
        EXPECT_EQ(channel(kFirstChannel + i).getSound(), nullptr);
    // Once out of the layer, the object belongs to the test.
    delete object;
}

TEST_F(PositionalSoundTest, WithoutAListenerNothingPlays) {
    layer.removeObject(listenerObject);
    EXPECT_EQ(manager->getListener(), nullptr);
    delete listenerObject;
    zSoundSource* source = addSource(0.0f, 0.0f, 0, longSound.get(), true);
    // Neither the looping sound nor the one-shot gets a voice without a listener.
    source->play(otherSound.get(), 1.0f, 1.0f, false);
    update();
    EXPECT_FALSE(source->hasVoice());
}

// Notes the outlines and fills of the sound view, with their colour and blend mode.
class ShapeRecordingGfx : public zGfx2D {
public:
    using zGfx2D::zGfx2D;
    // Points are local to the transform's position.
    struct Shape {
        std::vector<zVec2f> points;
        zVec2f position;
        zRGBA colour;
        int32_t blendMode;
    };
    // Records the points, the transform's position, the current colour and the blend mode; the
    // base implementation is not called.
    void implDrawLines(const zVec2f* points, const zRGBA*, int32_t count, bool) override {
        outlines.push_back(
            {std::vector<zVec2f>(points, points + count), getTransform().position, colour, getBlendMode()});
    }
    void implFillPoly(const zVec2f* points, const zRGBA*, int32_t count) override {
        fills.push_back({std::vector<zVec2f>(points, points + count), getTransform().position, colour, getBlendMode()});
    }
    std::vector<Shape> outlines, fills;
};

// The largest distance of the shape's points from its position.
float reach(const ShapeRecordingGfx::Shape& shape) {
    float largest = 0.0f;
    for (const zVec2f& p : shape.points)
        largest = std::max(largest, std::hypot(p.x, p.y));
    // For a circle around its position, this is the radius.
    return largest;
}

TEST_F(PositionalSoundTest, TheDebugViewShowsHeardSourcesAsRedCircles) {
    std::string reason;
    // Drawing needs a GL context; the test fails with the reason when none can be made.
    ASSERT_TRUE(rendertest::ensureGLContext(reason)) << reason;
    zScreen screen(64, 64);
    zRenderer_OGL renderer(nullptr, &screen);
    ShapeRecordingGfx gfx(&renderer);

    const float distance = 14.0f; // between the radii: fainter than full
    // Both sources have priority 1; the one at 14 plays at volume 0.5 by the falloff above.
    zSoundSource* heard = addSource(distance, 0.0f, 1, longSound.get(), true);
    addSource(0.0f, 2.0f, 1); // no sound, no voice
    update();
    ASSERT_TRUE(heard->hasVoice());

    manager->debugDraw(gfx);
    // Only the source holding a voice is drawn, as one outline and one fill.
    ASSERT_EQ(gfx.outlines.size(), 1u);
    ASSERT_EQ(gfx.fills.size(), 1u);
    // The outline has radius 0.5; the fill's radius scales by the heard volume, 0.5 * 0.5 = 0.25
    // at distance 14.
    EXPECT_NEAR(reach(gfx.outlines[0]), 0.5f, 1e-4f);
    // The source's own volume is 1; its channel plays it fainter.
    const float heardShare = manager->attenuate(distance * distance, 1.0f);
    EXPECT_FLOAT_EQ(heard->getVolume(), heardShare);
    ASSERT_GT(heardShare, 0.0f);
    ASSERT_LT(heardShare, 1.0f);
    EXPECT_NEAR(reach(gfx.fills[0]), 0.5f * heardShare, 1e-4f);
    // Both shapes sit at the source, in half-transparent red with blend mode 1.
    for (const auto* shapes : {&gfx.outlines, &gfx.fills}) {
        EXPECT_FLOAT_EQ((*shapes)[0].position.x, distance);
        EXPECT_FLOAT_EQ((*shapes)[0].position.y, 0.0f);
        EXPECT_EQ((*shapes)[0].colour.toPacked(), zRGBA(255, 0, 0, 128).toPacked());
        EXPECT_EQ((*shapes)[0].blendMode, 1);
    }
    // After drawing, the drawing colour is back to opaque white.
    EXPECT_EQ(gfx.colour.toPacked(), zRGBA(255, 255, 255, 255).toPacked());

    // Without a listener the view draws nothing.
    manager->setListener(nullptr);
    manager->debugDraw(gfx);
    // The count is unchanged: nothing new was drawn.
    EXPECT_EQ(gfx.outlines.size(), 1u);
}

} // namespace
