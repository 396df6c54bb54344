// The frame profiler's tree, timed by a clock the test moves, and the frame
// the engine drives while the profile screen shows.

#include "debug/zProfiler.h"

#include "debug/DebugTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Two constant texts with the same characters, at different addresses.
const char kStepA[] = "Step";
// Both are arrays rather than pointers to one literal, so the language gives them separate
// addresses, which the first test needs.
const char kStepB[] = "Step";
const char kObjects[] = "Objects";
const char kPathing[] = "Pathing";

class ProfilerFixture : public ::testing::Test {
protected:
    uint64_t nowNs = 0;
    // The profiler reads its time from nowNs, so only the test moves the clock and every duration
    // is exact.
    zProfiler profiler{[this] { return nowNs; }};

    // Opens the name for that long under the innermost open node.
    void spend(const char* name, uint64_t ns) {
        profiler.begin(name);
        nowNs += ns;
        profiler.end();
    }
    const zProfileNode* child(const zProfileNode& parent, const char* name) const {
        // Children are found by the name's address taken as an integer, not by its text, so
        // another array with the same text finds nothing.
        auto found = parent.getChildren().find(reinterpret_cast<uintptr_t>(name));
        return found == parent.getChildren().end() ? nullptr : found->second.get();
    }
};

// Names come in the children container's own order, so the engine test sorts them before
// comparing.
std::vector<std::string> childNames(const zProfileNode& node) {
    std::vector<std::string> names;
    for (const auto& entry : node.getChildren())
        names.push_back(entry.second->getName());
    return names;
}

TEST_F(ProfilerFixture, NodesAreToldApartByTheAddressOfTheirName) {
    profiler.beginFrame();
    // Trace: kStepA opens twice, 10 + 30 = 40 on one node; kStepB's 20 lands on a second node with
    // the same text; the root sums 60, and countNodes counts the root plus two children, 3.
    spend(kStepA, 10);
    spend(kStepB, 20);
    spend(kStepA, 30);
    profiler.endFrame();

    const zProfileNode* root = profiler.getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->getName(), "Total");
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"Step", "Step"}));
    ASSERT_NE(child(*root, kStepA), nullptr);
    ASSERT_NE(child(*root, kStepB), nullptr);
    EXPECT_EQ(child(*root, kStepA)->getTotalNs(), 40u) << "both openings under one parent sum";
    EXPECT_EQ(child(*root, kStepB)->getTotalNs(), 20u);
    EXPECT_EQ(root->getTotalNs(), 60u);
    EXPECT_EQ(root->countNodes(), 3u);
}

TEST_F(ProfilerFixture, ScopesNestAndSumPerParent) {
    profiler.beginFrame();
    // Two layers each open "Objects", the second with "Pathing" inside.
    {
        // A zProfileScope begins on construction and ends on destruction, so each brace block is
        // one begin/end pair, timed by the fixture's profiler.
        zProfileScope objects(kObjects);
        nowNs += 5;
    }
    {
        zProfileScope objects(kObjects);
        nowNs += 2;
        // Declared after objects, pathing is destroyed first, so Pathing closes inside Objects:
        // Objects totals 5 + 2 + 3 = 10, Pathing 3.
        zProfileScope pathing(kPathing);
        nowNs += 3;
    }
    profiler.endFrame();

    const zProfileNode* objects = child(*profiler.getRoot(), kObjects);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->getTotalNs(), 10u);
    ASSERT_NE(child(*objects, kPathing), nullptr);
    EXPECT_EQ(child(*objects, kPathing)->getTotalNs(), 3u);
    EXPECT_EQ(child(*profiler.getRoot(), kPathing), nullptr) << "pathing sits inside Objects";
}

TEST_F(ProfilerFixture, PeaksOutliveTheFrameAndIdleNodesReadZero) {
    profiler.beginFrame();
    spend(kObjects, 700);
    profiler.endFrame();
    // resetFrame zeroes totals between frames but keeps nodes and peaks, so Objects later reads
    // total 0 with peak 700, and the root total 100 with peak 700.
    profiler.resetFrame();

    profiler.beginFrame();
    spend(kPathing, 100);
    profiler.endFrame();

    const zProfileNode* objects = child(*profiler.getRoot(), kObjects);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->getTotalNs(), 0u) << "not opened this frame";
    EXPECT_EQ(objects->getPeakNs(), 700u);
    EXPECT_FALSE(objects->isOpen());
    EXPECT_EQ(profiler.getRoot()->getPeakNs(), 700u);
    EXPECT_EQ(profiler.getRoot()->getTotalNs(), 100u);
}

TEST_F(ProfilerFixture, OutsideAFrameNothingIsTimed) {
    {
        // Before the first beginFrame, scopes, surplus ends and endFrame leave no root behind.
        zProfileScope scope(kObjects);
        nowNs += 5;
    }
    profiler.end();
    profiler.endFrame();
    EXPECT_EQ(profiler.getRoot(), nullptr);
    EXPECT_FALSE(profiler.isActive());

    profiler.beginFrame();
    profiler.endFrame();
    {
        // After endFrame the profiler is inactive, so this scope adds no child.
        zProfileScope scope(kObjects);
    }
    EXPECT_TRUE(profiler.getRoot()->getChildren().empty());
}

TEST_F(ProfilerFixture, SurplusEndsNeverPopTheRoot) {
    profiler.beginFrame();
    // With only the root open, these ends are ignored and the later spend still lands under the
    // root.
    profiler.end();
    profiler.end();
    spend(kObjects, 4);
    profiler.endFrame();
    EXPECT_NE(child(*profiler.getRoot(), kObjects), nullptr);
}

class EngineProfileFixture : public debugtest::DebugFixture {
protected:
    void frameAndDraw() {
        // render follows frame because the root's totals are reset only once the profile screen
        // has drawn, as the check after it expects.
        frame();
        m_engine->render();
    }
};

TEST_F(EngineProfileFixture, TheEngineProfilesFramesOnlyWhileTheProfileScreenShows) {
    start();
    zProfiler* profiler = m_engine->getProfiler();
    ASSERT_NE(profiler, nullptr);
    frameAndDraw();
    EXPECT_EQ(profiler->getRoot(), nullptr) << "no frame while the profile screen is off";

    screen()->setProfileEnabled(true);
    frameAndDraw();
    ASSERT_NE(profiler->getRoot(), nullptr);
    std::vector<std::string> names = childNames(*profiler->getRoot());
    std::sort(names.begin(), names.end());
    // While the screen shows, the engine opens Update and Draw directly under the root.
    EXPECT_EQ(names, (std::vector<std::string>{"Draw", "Update"}));
    EXPECT_FALSE(profiler->isActive());
    EXPECT_EQ(profiler->getRoot()->getTotalNs(), 0u) << "reset after the screen drew";

    screen()->setProfileEnabled(false);
    frameAndDraw();
    // The root plus Update and Draw make 3; turning the screen off stops timing but keeps the
    // tree.
    EXPECT_EQ(profiler->getRoot()->countNodes(), 3u) << "the tree stays for the next time";
}

} // namespace
