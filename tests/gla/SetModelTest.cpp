/*
 * Exercises the name lookups, collect calls, geometry, animation and scaling of a cGlaSet model
 * with gtest. The fixture builds a set holding an unnamed template, a template "Unit" and a scene
 * "Tank" whose one state "Idle" has one frame. Each test then adds elements to that state through
 * helpers that create, name and attach them to either the drawable list or the other list. The
 * assertions pin down which lookups ignore case and which compare exactly, whether a collect call
 * empties the vector it is given, and how nested scenes and scale changes spread through the
 * model. SetUp runs anew for each test, so no test sees another's elements.
 */
#include "gla/cGlaSet.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A set of one scene "Tank" with one state "Idle", built element by element.
class GlaSetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The unnamed template goes in first, so it sits at index 0. TemplateLookupsOfTheSet finds
        // it there by the empty name.
        set.addTemplate(std::unique_ptr<cGlaTemplate>(new cGlaTemplate()));
        unit = addTemplate(u"Unit");
        tank = set.addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
        tank->setName(u"Tank");
        idle = addState(*tank, u"Idle", 1);
    }

    cGlaTemplate* addTemplate(const zString& name) {
        // Both name and nameHash are set here. The hash-based collect calls therefore see the same
        // value as hashName of the name.
        cGlaTemplate* glaTemplate = set.addTemplate(std::unique_ptr<cGlaTemplate>(new cGlaTemplate()));
        glaTemplate->name = name;
        glaTemplate->nameHash = hashName(name);
        return glaTemplate;
    }

    // frameCount is the value the animation test varies. It expects states of 0 or 1 frames not to
    // count as animated, and 12 frames to count.
    static cGlaSceneState* addState(cGlaScene& scene, const zString& name, int32_t frames) {
        cGlaSceneState* state = scene.addState(std::unique_ptr<cGlaSceneState>(new cGlaSceneState()));
        state->setName(name);
        state->frameCount = frames;
        return state;
    }

    template <typename T>
    static T* drawable(cGlaSceneState& state, const char16_t* name, cGlaTemplate* glaTemplate = nullptr) {
        // The static_cast back to T holds because make<T> built a T. The state takes the
        // unique_ptr and hands back a raw pointer to the element it now owns.
        return static_cast<T*>(state.addDrawable(make<T>(name, glaTemplate)));
    }
    template <typename T>
    static T* other(cGlaSceneState& state, const char16_t* name, cGlaTemplate* glaTemplate = nullptr) {
        return static_cast<T*>(state.addOther(make<T>(name, glaTemplate)));
    }
    template <typename T>
    static std::unique_ptr<cGlaElement> make(const char16_t* name, cGlaTemplate* glaTemplate) {
        // glaTemplate defaults to nullptr. Such an element matches no template lookup or template
        // collect, as CollectingEmptiesTheList expects.
        std::unique_ptr<T> element(new T());
        element->setName(name);
        element->glaTemplate = glaTemplate;
        return element;
    }

    cGlaSet set;
    cGlaTemplate* unit = nullptr;
    cGlaScene* tank = nullptr;
    cGlaSceneState* idle = nullptr;
};

TEST_F(GlaSetModelTest, FindElementPrefersTheOtherListOverAnEarlierDrawable) {
    cGlaElement* drawn = drawable<cGlaElementSprite>(*idle, u"door");
    cGlaElement* placed = other<cGlaElementRectangle>(*idle, u"Door");
    // The drawable "door" was added first, yet findElement returns the other-list element. Only
    // the drawable and other lookups reach "door" under case-insensitive matching.
    EXPECT_EQ(idle->findElement(u"DOOR"), placed);
    EXPECT_EQ(idle->findDrawable(u"DOOR"), drawn);
    EXPECT_EQ(idle->findOther(u"door"), placed);
    // Listed in file order in the one list of all elements.
    EXPECT_EQ(drawn->getIndexInState(), 0);
    EXPECT_EQ(placed->getIndexInState(), 1);
    EXPECT_EQ(placed->getState(), idle);
    cGlaElementSprite loose;
    // An element never added to a state also reports 0, so an index of 0 alone does not prove
    // membership.
    EXPECT_EQ(loose.getIndexInState(), 0);
}

// Every lookup by name, asked with the stored name and with the name in
// other case: exact lookups miss the second.
TEST_F(GlaSetModelTest, EachLookupComparesNamesExactlyOrWithoutCaseAsItSays) {
    drawable<cGlaElementSprite>(*idle, u"Logo");
    drawable<cGlaElementScene>(*idle, u"Intro");
    other<cGlaElementSurface>(*idle, u"Water");
    other<cGlaElementRectangle>(*idle, u"Box");
    other<cGlaElementPoly>(*idle, u"Wall");
    other<cGlaElementPath>(*idle, u"Road");
    other<cGlaElementMarker>(*idle, u"Spawn", unit);
    other<cGlaElementZone>(*idle, u"Pit", unit);
    other<cGlaElementTextBox>(*idle, u"Title");
    other<cGlaElementGameObj>(*idle, u"Tree", unit);
    // Each row pairs one lookup with a name that the fixture or the lines above provide, plus a
    // case variant of that name. When exact is true, the variant must miss.
    struct Case {
        const char* what;
        std::function<const void*(const zString&)> find;
        const char16_t* stored;
        const char16_t* otherCase;
        bool exact;
    };
    const cGlaSceneState& s = *idle;
    const std::vector<Case> cases = {
        {"findScene", [&](const zString& n) { return (const void*)set.findScene(n); }, u"Tank", u"tANK", false},
        {"findTemplate", [&](const zString& n) { return (const void*)set.findTemplate(n); }, u"Unit", u"UNIT", false},
        {"findState", [&](const zString& n) { return (const void*)tank->findState(n); }, u"Idle", u"IDLE", false},
        {"findElement", [&](const zString& n) { return (const void*)s.findElement(n); }, u"Logo", u"LOGO", false},
        {"findDrawable", [&](const zString& n) { return (const void*)s.findDrawable(n); }, u"Intro", u"intro", false},
        {"findOther", [&](const zString& n) { return (const void*)s.findOther(n); }, u"Water", u"water", false},
        {"findSprite", [&](const zString& n) { return (const void*)s.findSprite(n); }, u"Logo", u"logo", false},
        {"findSurface", [&](const zString& n) { return (const void*)s.findSurface(n); }, u"Water", u"WATER", false},
        {"findRectangle", [&](const zString& n) { return (const void*)s.findRectangle(n); }, u"Box", u"bOX", false},
        {"findPoly", [&](const zString& n) { return (const void*)s.findPoly(n); }, u"Wall", u"wall", false},
        {"findPath", [&](const zString& n) { return (const void*)s.findPath(n); }, u"Road", u"ROAD", false},
        {"findMarker", [&](const zString& n) { return (const void*)s.findMarker(n); }, u"Spawn", u"spawn", false},
        {"findZone", [&](const zString& n) { return (const void*)s.findZone(n); }, u"Pit", u"PIT", false},
        {"findTextBox", [&](const zString& n) { return (const void*)s.findTextBox(n); }, u"Title", u"title", false},
        {"findSceneElement", [&](const zString& n) { return (const void*)s.findSceneElement(n); }, u"Intro",
         u"intro", true},
        {"findGameObjByTemplate", [&](const zString& n) { return (const void*)s.findGameObjByTemplate(n); },
         u"Unit", u"unit", true},
        {"findMarkerByTemplate", [&](const zString& n) { return (const void*)s.findMarkerByTemplate(n); }, u"Unit",
         u"UNIT", true},
        {"findZoneByTemplate", [&](const zString& n) { return (const void*)s.findZoneByTemplate(n); }, u"Unit",
         u"uNIT", true},
    };
    // The stored name must hit, and "Missing" must miss. The case variant must either return the
    // same pointer or, for exact lookups, nothing. For example, findDrawable("intro") returns the
    // Intro element, while findSceneElement("intro") returns nullptr.
    for (const Case& c : cases) {
        const void* found = c.find(c.stored);
        EXPECT_NE(found, nullptr) << c.what;
        if (c.exact)
            EXPECT_EQ(c.find(c.otherCase), nullptr) << c.what;
        else
            EXPECT_EQ(c.find(c.otherCase), found) << c.what;
        EXPECT_EQ(c.find(u"Missing"), nullptr) << c.what;
    }
}

TEST_F(GlaSetModelTest, FindSpriteAndFindRectangleTakeTheFirstOfTheNameAndCheckItsExactClass) {
    drawable<cGlaElementScene>(*idle, u"logo");
    drawable<cGlaElementSprite>(*idle, u"LOGO");
    // The first drawable named logo is a scene element: no sprite.
    EXPECT_EQ(idle->findSprite(u"Logo"), nullptr);
    EXPECT_EQ(idle->getElementSprite(u"Logo"), nullptr);

    other<cGlaElementMarker>(*idle, u"Panel");
    other<cGlaElementTextBox>(*idle, u"panel"); // derives from the rectangle, not exactly one
    cGlaElementRectangle* rectangle = other<cGlaElementRectangle>(*idle, u"PANEL");
    other<cGlaElementRectangle>(*idle, u"Panel");
    // Unlike findSprite, findRectangle passes over the marker and the text box sharing the name.
    // It returns the first element of exactly the rectangle class, "PANEL", not the later "Panel".
    EXPECT_EQ(idle->findRectangle(u"Panel"), rectangle);
    other<cGlaElementRectangle>(*idle, u"Sea");
    // A name match alone is not enough: the rectangle "Sea" is not returned by the surface lookup.
    EXPECT_EQ(idle->findSurface(u"Sea"), nullptr);
}

TEST_F(GlaSetModelTest, CollectingEmptiesTheListAndMatchesTemplatesExactlyAndByHash) {
    cGlaTemplate* other2 = addTemplate(u"Crate");
    cGlaElement* spawn = other<cGlaElementMarker>(*idle, u"Spawn", unit);
    other<cGlaElementMarker>(*idle, u"Loose");
    other<cGlaElementZone>(*idle, u"Zone", unit);
    cGlaElement* crate = other<cGlaElementMarker>(*idle, u"Crate", other2);
    std::vector<cGlaElement*> found = {crate};
    // The vector starts with crate, but afterwards it holds only spawn, so each collect clears its
    // output first. The zone that shares the template is not included.
    idle->collectMarkersByTemplate(found, u"Unit");
    EXPECT_EQ(found, std::vector<cGlaElement*>{spawn});
    // Template names are compared exactly here, so "unit" finds nothing even though the template
    // is "Unit".
    idle->collectMarkersByTemplate(found, u"unit");
    EXPECT_TRUE(found.empty());
    // Elements without a template match neither the empty name nor hash 0.
    idle->collectMarkersByTemplate(found, u"");
    EXPECT_TRUE(found.empty());
    idle->collectMarkersByHash(found, 0);
    EXPECT_TRUE(found.empty());
    idle->collectMarkersByHash(found, hashName(u"Crate"));
    EXPECT_EQ(found, std::vector<cGlaElement*>{crate});
    // All three markers are collected: Spawn, Loose and Crate, including the one without a
    // template.
    idle->collectMarkers(found);
    EXPECT_EQ(found.size(), 3u);
    idle->collectOtherByClass(found, cGlaElementZone::getStaticClass());
    EXPECT_EQ(found.size(), 1u);
    // collectOtherByClass finds the zone, but collectByClass is expected to return none for the
    // same class.
    idle->collectByClass(found, cGlaElementZone::getStaticClass());
    EXPECT_TRUE(found.empty());
}

// Each collect-by-template matches its own class and the template name exactly.
TEST_F(GlaSetModelTest, EveryCollectByTemplateComparesTheNameExactly) {
    using Collect = void (cGlaSceneState::*)(std::vector<cGlaElement*>&, const zString&) const;
    // Each row adds one element of its class under template unit. The sprite "Drawn" added next
    // also uses unit and must appear in no result.
    const struct {
        const char* what;
        Collect collect;
        cGlaElement* match;
    } cases[] = {
        {"markers", &cGlaSceneState::collectMarkersByTemplate, other<cGlaElementMarker>(*idle, u"M", unit)},
        {"game objects", &cGlaSceneState::collectGameObjsByTemplate, other<cGlaElementGameObj>(*idle, u"G", unit)},
        {"paths", &cGlaSceneState::collectPathsByTemplate, other<cGlaElementPath>(*idle, u"P", unit)},
        {"zones", &cGlaSceneState::collectZonesByTemplate, other<cGlaElementZone>(*idle, u"Z", unit)},
    };
    drawable<cGlaElementSprite>(*idle, u"Drawn", unit);
    for (const auto& c : cases) {
        std::vector<cGlaElement*> found;
        (idle->*c.collect)(found, u"Unit");
        EXPECT_EQ(found, std::vector<cGlaElement*>{c.match}) << c.what;
        (idle->*c.collect)(found, u"UNIT");
        EXPECT_TRUE(found.empty()) << c.what;
    }
    std::vector<cGlaElement*> found;
    // This matches only because addTemplate stored hashName("Unit") in the template's nameHash.
    idle->collectZonesByHash(found, hashName(u"Unit"));
    EXPECT_EQ(found, std::vector<cGlaElement*>{cases[3].match});
}

TEST_F(GlaSetModelTest, StatesAreCollectedByNameOrPrefixWithoutEmptyingTheList) {
    cGlaSceneState* idleTwo = addState(*tank, u"IDLE", 1);
    cGlaSceneState* idling = addState(*tank, u"Idling", 1);
    addState(*tank, u"Id", 1);
    std::vector<cGlaSceneState*> states = {idling};
    // Nothing is cleared here: idling stays first, then Idle and IDLE are appended in scene order,
    // matched without regard to case.
    tank->collectStatesNamed(u"idle", states);
    EXPECT_EQ(states, (std::vector<cGlaSceneState*>{idling, idle, idleTwo}));
    states.clear();
    // The match is a case-insensitive prefix: Idle, IDLE and Idling start with "idl", while "Id"
    // is too short to match.
    tank->collectStatesMatching(u"idl", states);
    EXPECT_EQ(states, (std::vector<cGlaSceneState*>{idle, idleTwo, idling}));
}

TEST_F(GlaSetModelTest, TemplateLookupsOfTheSet) {
    // An empty name finds the unnamed template from SetUp, the first one in the list.
    EXPECT_EQ(set.findTemplate(u""), set.getTemplates()[0].get());
    EXPECT_EQ(set.findSceneByTemplate(u"Unit"), nullptr);
    cGlaScene* loose = set.addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
    loose->setName(u"Loose");
    cGlaScene* unitScene = set.addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
    unitScene->glaTemplate = unit;
    // This lookup ignores case and skips scenes without a template, like Tank and Loose.
    EXPECT_EQ(set.findSceneByTemplate(u"unit"), unitScene);
    EXPECT_EQ(unitScene->getSet(), &set);
}

TEST_F(GlaSetModelTest, GeometryAndFullName) {
    auto* gun = other<cGlaElementRectangle>(*idle, u"Gun");
    gun->position.addKey(0, zVec2f(10, 20));
    gun->size.addKey(0, zVec2f(4, 6));
    // The rectangle is centred on its position. With position (10,20) and size (4,6), the
    // half-extents are 2 and 3, giving min (8,17) and max (12,23).
    const zAABB2f rect = gun->getRect(0);
    EXPECT_EQ(rect.minX, 8.0f);
    EXPECT_EQ(rect.minY, 17.0f);
    EXPECT_EQ(rect.maxX, 12.0f);
    EXPECT_EQ(rect.maxY, 23.0f);
    // The full name joins the scene, state and element names with dots.
    EXPECT_EQ(gun->getFullName(), zString(u"Tank.Idle.Gun"));
}

TEST_F(GlaSetModelTest, NestedScenesMakeAStateAnimatedAndUnloadedOrCyclicScenesEnd) {
    cGlaScene* turret = set.addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
    addState(*turret, u"Spin", 12);
    cGlaScene* empty = set.addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
    auto* nested = drawable<cGlaElementScene>(*idle, u"Turret");
    nested->scene.addKey(0, nullptr); // a scene that was not loaded
    nested->scene.addKey(1, empty);   // a scene without states
    // Neither the unloaded null key nor the scene without states makes the state or its scene
    // animated.
    EXPECT_FALSE(idle->isAnimated());
    EXPECT_FALSE(tank->isAnimated());
    // The turret's state "Spin" has 12 frames, so animation now spreads up through the element,
    // its state and the scene Tank.
    nested->scene.addKey(2, turret);
    EXPECT_TRUE(nested->isAnimated());
    EXPECT_TRUE(idle->isAnimated());
    EXPECT_TRUE(tank->isAnimated());
    EXPECT_FALSE(empty->isAnimated());

    // Two scenes that show each other, neither with more than one frame.
    cGlaScene* left = set.addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
    cGlaScene* right = set.addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
    cGlaSceneState* leftState = addState(*left, u"L", 1);
    cGlaSceneState* rightState = addState(*right, u"R", 0);
    drawable<cGlaElementScene>(*leftState, u"ToRight")->scene.addKey(0, right);
    drawable<cGlaElementScene>(*rightState, u"ToLeft")->scene.addKey(0, left);
    // Left has one frame and right has none, and each shows the other. isAnimated must still
    // return, and answers false for both.
    EXPECT_FALSE(left->isAnimated());
    EXPECT_FALSE(right->isAnimated());
}

TEST_F(GlaSetModelTest, ScalingIsRelativeToTheCurrentScaleAndLeavesRatesAlone) {
    idle->bounds = zAABB2f(1, 2, 3, 4);
    idle->size = zVec2f(5, 6);
    idle->frameRate = 24.0f;
    auto* box = other<cGlaElementRectangle>(*idle, u"Box");
    box->position.addKey(0, zVec2f(10, 20));
    // Going from the initial scale to 2 doubles bounds, size and position keys. bounds.maxY goes
    // 4→8, size (5,6)→(10,12) and position (10,20)→(20,40), while frameRate stays 24.
    set.setScale(2.0f, false);
    EXPECT_EQ(idle->bounds.maxY, 8.0f);
    EXPECT_EQ(idle->size, zVec2f(10, 12));
    EXPECT_EQ(box->position.valueAt(0), zVec2f(20, 40));
    EXPECT_EQ(idle->frameRate, 24.0f);
    EXPECT_EQ(set.getScale(), 2.0f);
    // The factor is the new scale over the current one, 2/2 = 1, so minX stays at 2.
    set.setScale(2.0f, false);
    EXPECT_EQ(idle->bounds.minX, 2.0f);
    // Now the factor is 0.5/2 = 0.25, so minX goes 2→0.5 and the position (20,40) goes to (5,10).
    set.setScale(0.5f, false);
    EXPECT_EQ(idle->bounds.minX, 0.5f);
    EXPECT_EQ(box->position.valueAt(0), zVec2f(5, 10));
    EXPECT_EQ(set.getScale(), 0.5f);
}

} // namespace
