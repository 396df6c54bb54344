// The level's units: the player start brings the named tank with its camera
// and listener; placed vehicles and enemies from definitions join the layer.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/App/cGameWiring.h"
#include "Game/App/cUnitSpawning.h"
#include "Game/Units/player/cPlayerCamera.h"
#include "Game/Units/vehicles/cTrain.h"
#include "audio/zSoundSource.h"
#include "gla/cGlaElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixture supplies the main layer the units are spawned into.
class UnitSpawning : public unittest::PlayerTankFixture {};

TEST_F(UnitSpawning, ThePlayerStartBringsTheNamedTankWithItsCameraAndListener) {
    // One Player - Start object, Start, sits in the Main state of the Level scene at position 2, 3
    // with rotation 90.
    const std::string source = "template \"Player - Start\"\nend\n"
                               "scene \"Level\"\n    state \"Main\"\n"
                               "        gameObj \"Start\"\n            template \"Player - Start\"\n"
                               "            pos 2 3\n            rotation 90\n        end\n"
                               "    end\nend\n";
    // Definitions parses the source; each template is declared at the top before objects use it.
    unittest::Definitions definitions(source);
    auto* element = static_cast<cGlaElementGameObj*>(
        definitions.scene(u"Level")->getStates().front()->findOther(u"Start"));
    ASSERT_NE(element, nullptr);
    // Spawns from one placed element onto the given layer; true is expected here.
    EXPECT_TRUE(spawnUnit(*main, *element));
    // The tank is found under the name PlayerTank, not under the element's name Start.
    auto* tank = static_cast<cPlayerTank*>(main->getObjectByName(u"PlayerTank"));
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(tank->isKindOf(cPlayerTank::getStaticClass()));
    EXPECT_EQ(tank->getPosition(), zVec2f(2, 3));
    // Rotation 90 in the definition becomes -1.5707964, that is 90 × π / 180 with the sign turned:
    // degrees become radians measured the other way.
    EXPECT_FLOAT_EQ(tank->getAngle(), -1.5707964f);
    EXPECT_NE(tank->findComponent(cPlayerCamera::getStaticClass()), nullptr);
    auto* listener = static_cast<zSoundListener*>(tank->findComponent(zSoundListener::getStaticClass()));
    ASSERT_NE(listener, nullptr);
    // The listener attached to the tank gets inner radius 8 and outer radius 20.
    EXPECT_FLOAT_EQ(listener->getInnerRadius(), 8.0f);
    EXPECT_FLOAT_EQ(listener->getOuterRadius(), 20.0f);
}

TEST_F(UnitSpawning, PlacedVehiclesAndEnemiesJoinTheLayerNamedAfterTheirElements) {
    wireGameLayers();
    // Five placed objects: Patrol and Wagon name a scene through the Vehicle template's Scene
    // property, and Empty names none. Guard uses the level's own Panzer-01 baddy template, and
    // Ghost a baddy template that yields no unit.
    const std::string source = "template \"Zone - Collision\"\nend\n"
                               "template \"Vehicle - Def\"\nend\n"
                               "template \"Train - Def\"\nend\n"
                               "template \"Vehicle\"\n    scene \"Scene\"\nend\n"
                               "template \"Baddy - Panzer-01\"\nend\n"
                               "template \"Baddy - Nope\"\nend\n"
                               "scene \"Jeep\"\n    template \"Vehicle - Def\"\n    state \"Main\"\n    end\nend\n"
                               "scene \"Car\"\n    template \"Train - Def\"\n    state \"Main\"\n    end\nend\n"
                               "scene \"Level\"\n    state \"Main\"\n"
                               "        gameObj \"Patrol\"\n            template \"Vehicle\"\n"
                               "            prop scene \"Scene\" \"Jeep\"\n        end\n"
                               "        gameObj \"Wagon\"\n            template \"Vehicle\"\n"
                               "            prop scene \"Scene\" \"Car\"\n        end\n"
                               "        gameObj \"Empty\"\n            template \"Vehicle\"\n        end\n"
                               "        gameObj \"Guard\"\n            template \"Baddy - Panzer-01\"\n"
                               "            pos 3 0\n        end\n"
                               "        gameObj \"Ghost\"\n            template \"Baddy - Nope\"\n        end\n"
                               "    end\nend\n";
    unittest::Definitions definitions(source);
    // All five elements are looked up in the first, and only, state of Level.
    cGlaSceneState* state = definitions.scene(u"Level")->getStates().front().get();
    for (const char16_t* name : {u"Patrol", u"Wagon", u"Empty", u"Guard", u"Ghost"}) {
        auto* element = static_cast<cGlaElementGameObj*>(state->findOther(name));
        ASSERT_NE(element, nullptr);
        // spawnUnit reports success for all five, even Empty and Ghost, which place nothing.
        EXPECT_TRUE(spawnUnit(*main, *element)) << toNarrow(zString(name));
    }
    auto* patrol = main->getObjectByName(u"Patrol");
    ASSERT_NE(patrol, nullptr);
    // The kind follows the named scene's definition template: Vehicle - Def gives a plain vehicle,
    // Train - Def a train, and both join team 1.
    EXPECT_TRUE(patrol->isKindOf(cVehicleTD::getStaticClass()));
    EXPECT_FALSE(patrol->isKindOf(cTrain::getStaticClass()));
    EXPECT_EQ(static_cast<cVorlashObject*>(patrol)->getTeam(), 1);
    auto* wagon = main->getObjectByName(u"Wagon");
    ASSERT_NE(wagon, nullptr);
    EXPECT_TRUE(wagon->isKindOf(cTrain::getStaticClass()));
    EXPECT_EQ(static_cast<cVorlashObject*>(wagon)->getTeam(), 1);
    EXPECT_EQ(main->getObjectByName(u"Empty"), nullptr) << "no definition: nothing, silently";
    auto* guard = main->getObjectByName(u"Guard");
    ASSERT_NE(guard, nullptr) << "the level's own Panzer-01 definition";
    EXPECT_EQ(guard->getPosition(), zVec2f(3, 0));
    EXPECT_EQ(main->getObjectByName(u"Ghost"), nullptr);
}

} // namespace
