/*
 * Builds the one-line play description by appending printf-formatted pieces to a string. It
 * reports the tank's position, the player's goal and the first few path points, then each
 * objective. After those come the tank's steering, the stuck count, the HUD state and the body's
 * motion. Each section is added only when its source exists (a tank, a driven vehicle, a HUD, a
 * body), so the line still forms with no tank in play.
 */
#include "PlayReport.h"

#include "TestPlayer.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cHud.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "world2D/zRigidBody2.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace testplayer {

namespace {

// Only this many path points are printed, while path= still reports the full length.
constexpr size_t kReportedPathPoints = 4;

void append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append(std::string& text, const char* format, ...) {
    // vsnprintf writes at most 255 characters and a terminator, so a longer piece is cut short.
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    text += buffer;
}

void describeObjective(std::string& text, cObjective& objective) {
    int32_t done = 0, total = 0;
    objective.getTargetCounts(done, total);
    append(text, " [%s state=%d %d/%d%s", toNarrow(objective.getName()).c_str(), objective.state, done, total,
           objective.optional ? " optional" : "");
    // The clock is printed only for a nonzero limit; a stopped clock adds waiting after
    // elapsed/limit.
    if (objective.timerLimit != 0.0f)
        append(text, " clock=%.0f/%.0f%s", (double)objective.timerElapsed, (double)objective.timerLimit,
               objective.timerRunning ? "" : " waiting");
    for (const zWeakRefT<cVorlashObject>& target : objective.targets)
        if (const cVorlashObject* unit = target.get())
            append(text, " %s@%.0f,%.0f:%.0fhp%s", toNarrow(unit->getName()).c_str(), (double)unit->getPosition().x,
                   (double)unit->getPosition().y, (double)unit->hitPoints, unit->destroyed ? "x" : "");
    text += "]";
}

} // namespace

std::string describePlay(const TestPlayer& player) {
    std::string text;
    const cVorlashObject* tank = gPlayerTank.get();
    // With no tank, a default zVec2f is printed in place of the position.
    const zVec2f here = tank ? tank->getPosition() : zVec2f();
    append(text, "tank=%.1f,%.1f goal=%.1f,%.1f path=%zu", (double)here.x, (double)here.y, (double)player.goal().x,
           (double)player.goal().y, player.path().size());
    const std::vector<zVec2f>& path = player.path();
    for (size_t i = 0; i < std::min(path.size(), kReportedPathPoints); ++i)
        append(text, "%s%.1f,%.1f", i ? " " : "(", (double)path[i].x, (double)path[i].y);
    // The closing parenthesis is added only when a point opened one.
    text += path.empty() ? "" : ")";
    for (cObjective* objective : gObjectives)
        describeObjective(text, *objective);
    // Steering appears only when the tank is a cVehicleTD: its current angle, the angle it turns
    // toward, and its throttle.
    if (const auto* vehicle = dynamic_cast<const cVehicleTD*>(tank))
        append(text, " drive a=%.2f->%.2f th=%.2f", (double)vehicle->getAngle(), (double)vehicle->targetAngle,
               (double)vehicle->throttle);
    append(text, " stuck=%d", player.timesStuck);
    if (gHud) {
        const auto state = gHud->states.getCurrentState();
        // The HUD state is recognised by comparing it with the known state members; any other
        // reads as other.
        const char* name = state == &cHud::statePlayingMouse ? "mouse"
                           : state == &cHud::statePlayingPad ? "pad"
                           : state == &cHud::stateDragPower  ? "drag"
                           : state == &cHud::statePaused     ? "paused"
                                                             : "other";
        append(text, " hud=%s", name);
    }
    // Speed is the length of the linear velocity; inactive is appended when the tank is not
    // active.
    if (tank && tank->getBody())
        append(text, " v=%.2f w=%.2f%s", (double)tank->getBody()->getLinearVelocity().length(),
               (double)tank->getBody()->getAngularVelocity(), tank->isActive() ? "" : " inactive");
    return text;
}

} // namespace testplayer
