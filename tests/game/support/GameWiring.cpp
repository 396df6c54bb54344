// The game tests run with the game's layers joined as the application joins
// them at its start; a test that installs its own makers restores them.

#include "Game/App/cGameWiring.h"

#include <gtest/gtest.h>

namespace {

class GameWiring : public ::testing::Environment {
public:
    void SetUp() override { wireGameLayers(); }
};

::testing::Environment* const kGameWiring = ::testing::AddGlobalTestEnvironment(new GameWiring());

} // namespace
