// The pickups every campaign level places: five intel, each on open ground
// that the game's path grid over the level's collision joins to the player
// start, also with every level exit's disc (widened by half the player
// tank) blocked, so that an open exit never stands in the way of an intel;
// and no gold within reach of the start (a level's pay is earned in it).

#include "content/support/ContentTestSupport.h"
#include "game/Map/support/MapTestSupport.h"

#include "Game/App/cLevelBuildParts.h"
#include "Game/App/cLevelObjectSpawner.h"
#include "Game/Base/collision/cCollisionTemplate.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/zStringMatch.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "image/zImage.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using contenttest::packFile;

constexpr int32_t kIntelPerLevel = 5;
// World units: no gold lies nearer the start than this.
constexpr float kNoGoldNearTheStart = 10.0f;
constexpr uint8_t kOpenGround = 1;
const zString kPickupPrefix = u"Pickup - ";
const zString kIntelTemplate = u"Pickup - Intel";

struct Release {
    void operator()(cGlaSet* set) const { delete set; }
};
using SetPtr = std::unique_ptr<cGlaSet, Release>;

std::vector<std::string> campaignLevels() {
    Json::Value root;
    std::vector<std::string> scenes;
    if (Json::Reader().parse(contenttest::readFile(packFile("res/level_information.zdf")), root))
        for (const Json::Value& level : root["levels"])
            scenes.push_back(level["map_scene"].asString());
    return scenes;
}

// World units: a disc that the tank's centre keeps out of.
struct KeptOutDisc {
    zVec2f centre;
    float radius;
};

// World units: the player tank's half width, the farthest its collision
// reaches to a side, from its definition in the pack.
float playerTankHalfWidth() {
    SetPtr set(loadGlaSetScenes(zString(toWide(packFile("res/objects/objects.cgla"))), cPlayerTank::DEFINITION_NAME));
    const cGlaScene* tank = set ? set->findScene(cPlayerTank::DEFINITION_NAME) : nullptr;
    if (!tank || tank->getStates().empty())
        return 0.0f;
    float halfWidth = 0.0f;
    for (const cCollisionTemplate kind :
         {cCollisionTemplate::COLLISION, cCollisionTemplate::HALF_HEIGHT, cCollisionTemplate::GROUND_ONLY}) {
        std::vector<cGlaElement*> zones;
        tank->getStates()[0]->collectZonesByHash(zones, getCollisionTemplateHash(kind));
        for (const cGlaElement* element : zones) {
            const auto* zone = static_cast<const cGlaElementZone*>(element);
            for (const zVec2f& point : zone->points)
                halfWidth = std::max(halfWidth, std::fabs(zone->position.valueAt(0).x + point.x));
        }
    }
    return halfWidth * WORLD_UNITS_PER_PIXEL;
}

// A level's collision as the game's path grid: one cell per collision pixel
// (world y runs down the picture), every pixel but open ground blocked, and
// every cell that a kept-out disc reaches into.
class CollisionGrid {
public:
    explicit CollisionGrid(const zImage& collision, const std::vector<KeptOutDisc>& keptOut = {})
        : m_image(collision), m_map(collision.getWidth() * cMapControl::PIXELS_PER_CELL,
                                    collision.getHeight() * cMapControl::PIXELS_PER_CELL) {
        maptest::openLevel(m_map);
        for (int32_t rowDown = 0; rowDown < collision.getHeight(); ++rowDown)
            for (int32_t x = 0; x < collision.getWidth(); ++x)
                if (valueAt(x, rowDown) != kOpenGround || reachedByAny(keptOut, x, rowDown))
                    maptest::paintCell(m_map, x, rowDown, cMapControl::COST_BLOCKED);
        m_map.rebuildAll();
    }

    bool openGround(const zVec2f& point) const {
        const int32_t x = (int32_t)std::floor(point.x + m_image.getWidth() * 0.5f);
        const int32_t rowDown = (int32_t)std::floor(point.y + m_image.getHeight() * 0.5f);
        return x >= 0 && rowDown >= 0 && x < m_image.getWidth() && rowDown < m_image.getHeight() &&
               valueAt(x, rowDown) == kOpenGround;
    }

    // The cells the grid's neighbour lists lead to from the point's cell.
    std::set<uint32_t> reachedFrom(const zVec2f& point) const {
        std::set<uint32_t> reached;
        int32_t column = 0, row = 0;
        if (!m_map.getGrid().worldToCell(point, column, row))
            return reached;
        std::vector<uint32_t> open{cMapPathFinding::makeState(column, row)};
        reached.insert(open.back());
        while (!open.empty()) {
            const uint32_t state = open.back();
            open.pop_back();
            const cMapGridCell& cell =
                m_map.getGrid().getCell(cMapPathFinding::stateColumn(state), cMapPathFinding::stateRow(state));
            for (uint16_t i = 0; i < cell.count; ++i)
                if (reached.insert(cell.neighbours[i].state).second)
                    open.push_back(cell.neighbours[i].state);
        }
        return reached;
    }

    uint32_t stateOf(const zVec2f& point) const {
        int32_t column = 0, row = 0;
        return m_map.getGrid().worldToCell(point, column, row) ? cMapPathFinding::makeState(column, row) : 0;
    }

private:
    // Whether a disc comes within the pixel's square (world units, the
    // picture centred on the origin).
    bool reachedByAny(const std::vector<KeptOutDisc>& discs, int32_t x, int32_t rowDown) const {
        const zVec2f low((float)x - m_image.getWidth() * 0.5f, (float)rowDown - m_image.getHeight() * 0.5f);
        for (const KeptOutDisc& disc : discs) {
            const zVec2f nearest(std::clamp(disc.centre.x, low.x, low.x + 1.0f),
                                 std::clamp(disc.centre.y, low.y, low.y + 1.0f));
            if ((nearest - disc.centre).length() < disc.radius)
                return true;
        }
        return false;
    }

    uint8_t valueAt(int32_t x, int32_t rowDown) const {
        return m_image.getRow(m_image.getHeight() - 1 - rowDown)[x];
    }

    const zImage& m_image;
    cMapControl m_map;
};

bool givesGold(const zString& templateName) {
    if (!startsWith(templateName, kPickupPrefix))
        return false;
    for (const cPickupPlacement& placement : pickupPlacementsFor(templateName.substr(kPickupPrefix.size())))
        if (placement.type == PICKUP_BIG_GOLD || placement.type == PICKUP_GOLD_NUGGET)
            return true;
    return false;
}

class LevelPickups : public glatest::GlaAssetFixture {};

TEST_F(LevelPickups, EveryCampaignLevelHasFiveReachableIntelAndNoGoldByItsStart) {
    const std::vector<std::string> levels = campaignLevels();
    ASSERT_FALSE(levels.empty());
    const float tankHalfWidth = playerTankHalfWidth();
    ASSERT_GT(tankHalfWidth, 0.0f) << "the player tank's collision in the pack";
    SetPtr set(loadGlaSet(zString(toWide(packFile("res/levels/levels.cgla")))));
    ASSERT_NE(set, nullptr);
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        const cGlaScene* scene = set->findScene(toWide(level));
        ASSERT_NE(scene, nullptr);
        const cGlaSceneState& state = *scene->getStates()[0];
        const cGlaElementSurface* collision = state.findSurface(u"MapCollision");
        ASSERT_TRUE(collision && collision->image);

        std::vector<cGlaElement*> objects;
        state.collectGameObjs(objects);
        const auto templateOf = [](const cGlaElement* object) {
            const auto* element = static_cast<const cGlaElementGameObj*>(object);
            return element->glaTemplate ? element->glaTemplate->name : zString();
        };
        const auto placeOf = [](const cGlaElement* object) {
            return static_cast<const cGlaElementGameObj*>(object)->position.valueAt(0) * WORLD_UNITS_PER_PIXEL;
        };
        // The level loader places the tank at the first player start.
        const cGlaElement* start = nullptr;
        for (const cGlaElement* object : objects)
            if (!start && templateOf(object) == PLAYER_START_TEMPLATE)
                start = object;
        ASSERT_NE(start, nullptr);
        const zVec2f startAt = placeOf(start);
        std::vector<KeptOutDisc> exits;
        for (const cGlaElement* object : objects)
            if (startsWith(templateOf(object), cLevelEndZone::TEMPLATE_PREFIX))
                exits.push_back({placeOf(object),
                                 cLevelEndZone::radiusOf(*static_cast<const cGlaElementGameObj*>(object)) *
                                         WORLD_UNITS_PER_PIXEL +
                                     tankHalfWidth});
        const CollisionGrid grid(*collision->image);
        const CollisionGrid aroundExits(*collision->image, exits);
        const std::set<uint32_t> reached = grid.reachedFrom(startAt);
        const std::set<uint32_t> reachedAroundExits = aroundExits.reachedFrom(startAt);

        int32_t intel = 0;
        for (const cGlaElement* object : objects) {
            const std::string name = toNarrow(object->getName());
            const zVec2f at = placeOf(object);
            if (templateOf(object) == kIntelTemplate) {
                ++intel;
                EXPECT_TRUE(grid.openGround(at)) << name << " lies off open ground";
                EXPECT_EQ(reached.count(grid.stateOf(at)), 1u) << name << ": no way to it from the start";
                EXPECT_EQ(reachedAroundExits.count(grid.stateOf(at)), 1u)
                    << name << ": no way to it from the start that keeps the tank off the exit";
            }
            if (givesGold(templateOf(object)))
                EXPECT_GE((at - startAt).length(), kNoGoldNearTheStart) << name << " lies by the start";
        }
        EXPECT_EQ(intel, kIntelPerLevel);
    }
}

} // namespace
