#pragma once
// The HUD fixture with objectives whose scripts answer fixed texts and
// target counts, a way to swap a scene of the HUD set for one built in
// memory, and a renderable that draws one objective line where the test
// puts it.

#include "game/UI/support/HudTestSupport.h"

#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cObjectiveEntry.h"
#include "gfx2d/zGfx2D.h"
#include "scripting/zScript.h"
#include "scripting/zScriptComponent.h"
#include "world2D/zRenderable2.h"

#include <string>
#include <vector>

namespace objectivedisplaytest {

struct ObjectiveScript {
    std::string description = "Take the bridge";
    std::string details;
    int done = 0;
    int total = 0;
    // When set, the Lua expressions getTargetCounts answers instead.
    std::string counts;
};

// Draws the line with its top-left (or top centre) at the point, in white.
class EntryView : public zRenderable2 {
public:
    EntryView(cObjectiveEntry& entry, float x, float y) : entry(entry), x(x), y(y) {}
    void render(zGfx2D* gfx) override {
        gfx->pushState();
        gfx->colour = zRGBA(255, 255, 255, 255);
        gfx->translate(x, y);
        entry.draw(gfx);
        gfx->popState();
    }
    cObjectiveEntry& entry;
    float x;
    float y;
};

class ObjectiveDisplayFixture : public hudtest::HudFixture {
protected:
    void TearDown() override {
        if (app)
            app->world.reset();
        m_scriptAssets.clear();
        HudFixture::TearDown();
    }

    // An objective in the game layer whose script answers so.
    cObjective* addObjective(const ObjectiveScript& script) {
        const std::string path = startFile("objective" + std::to_string(++m_scripts) + ".lua");
        filestest::writeText(path, "return {eventWorldInitialise = function() end,"
                                   " getDescription = function() return '" + script.description + "' end,"
                                   " getDetails = function() return '" + script.details + "' end,"
                                   " getTargetCounts = function() return " + countsOf(script) + " end}");
        auto* objective = new cObjective();
        m_scriptAssets.emplace_back(zScript::create(zString(path.c_str())));
        objective->addComponent(new zScriptComponent(m_scriptAssets.back().get()));
        app->main->addObject(objective);
        return objective;
    }
    cObjective* addTimedObjective(float limit) {
        cObjective* objective = addObjective({});
        objective->timerLimit = limit;
        objective->state = cObjective::STATE_ACTIVE;
        return objective;
    }

private:
    static std::string countsOf(const ObjectiveScript& script) {
        return script.counts.empty() ? std::to_string(script.done) + ", " + std::to_string(script.total)
                                     : script.counts;
    }

    int m_scripts = 0;
    std::vector<std::unique_ptr<zScript>> m_scriptAssets;
};

} // namespace objectivedisplaytest
