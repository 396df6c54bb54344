// The wiring tells the layers below which objects are of the classes above
// them: the player's tank (base), the soldiers (effects), the enemy spawners
// and the objective targets' glows (map). Each test answers for its own
// class and its kinds, and for nothing else.

#include "Game/App/cGameWiring.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Level/cBaddySpawner.h"
#include "Game/Map/cMapObjectHooks.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/zComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// An object of the base that reports the class record it is given.
template <typename Base>
class OfClass : public Base {
public:
    explicit OfClass(zClass* record) : m_record(record) {}
    zClass* getClass() const override { return m_record; }

private:
    zClass* m_record;
};

bool isTheTank(zClass* record) {
    OfClass<cVorlashObject> object(record);
    gPlayerTank = &object;
    const bool found = findPlayerTank() == &object;
    gPlayerTank = nullptr;
    return found;
}

bool isASoldier(zClass* record) {
    OfClass<cVorlashObject> object(record);
    return isSoldier(&object);
}

bool isASpawner(zClass* record) { return mapobject::isBaddySpawner(OfClass<zComponent>(record)); }

bool isAGlow(zClass* record) { return mapobject::isTargetGlow(OfClass<zComponent>(record)); }

TEST(GameWiringTest, TheLowerLayersKnowTheHigherClassesByTheWiringsTests) {
    wireGameLayers();
    struct Case {
        std::string test;
        std::function<bool(zClass*)> answers;
        zClass* its;
        zClass* other;
    };
    const Case cases[] = {
        {"player tank", isTheTank, cPlayerTank::getStaticClass(), cVehicleTD::getStaticClass()},
        {"soldier", isASoldier, cSoldier::getStaticClass(), cVehicleTD::getStaticClass()},
        {"enemy spawner", isASpawner, cBaddySpawner::getStaticClass(), cScrollingGlowRenderable::getStaticClass()},
        {"target glow", isAGlow, cScrollingGlowRenderable::getStaticClass(), cBaddySpawner::getStaticClass()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.test);
        EXPECT_TRUE(test.answers(test.its));
        EXPECT_FALSE(test.answers(test.other));
    }
}

} // namespace
