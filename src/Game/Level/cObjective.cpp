/*
 * Keeps every objective in gObjectives and tracks the one in gCurrentObjective, moving that mark
 * on completion or on request. It asks the objective's script component for target counts and
 * texts, and runs an optional countdown through an update handler registered on activation. It
 * marks targets with glow and destroy-effect components. Completion scans all objectives to set
 * the current level record's primary and secondary flags.
 */
#include "Game/Level/cObjective.h"

#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Level/cObjectiveTargetDestroyCreator.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "scripting/zScriptComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

Z_DEFINE_CLASS(cObjective, cVorlashObject)
Z_REGISTER_CLASS(cObjective, nullptr);

std::vector<cObjective*> gObjectives;
cObjective* gCurrentObjective = nullptr;

const zRGBA cObjective::TARGET_GLOW_FIRST(255, 0, 0, 128);
const zRGBA cObjective::TARGET_GLOW_SECOND(255, 0, 0, 0);

namespace {

const char* const kTargetCountsFunction = "getTargetCounts";
const char* const kDescriptionFunction = "getDescription";
const char* const kShortDescriptionFunction = "getShortDescription";
const char* const kDetailsFunction = "getDetails";

// Toward 0; out of range clamps, not a number gives 0.
int32_t truncateCount(double value) {
    if (std::isnan(value))
        return 0;
    // Clamping before the cast matters because casting an out-of-range double to int32_t is
    // undefined. For example, 3.9 gives 3, -2.5 gives -2 and 1e12 gives the int32_t maximum.
    const double lowest = (double)std::numeric_limits<int32_t>::min();
    const double highest = (double)std::numeric_limits<int32_t>::max();
    return (int32_t)std::trunc(std::clamp(value, lowest, highest));
}

// What carries the glow of a target: the living vehicles of a convoy, or
// the target itself.
std::vector<zWorld2Obj*> glowCarriers(cVorlashObject* target) {
    std::vector<zWorld2Obj*> carriers;
    // A convoy with no living vehicles yields no carriers, so it gets no glow.
    if (const cConvoyManager* convoy = asConvoy(target))
        convoy->collectLivingVehicles(carriers);
    else
        carriers.push_back(target);
    return carriers;
}

// Moves the current mark from the current objective, by step places through
// gObjectives with wrapping, to the first active objective met; the former
// current objective is met last.
void moveCurrentObjective(ptrdiff_t step) {
    // The mark is cleared before the search, so no objective is current when the former one is no
    // longer listed or no objective is active.
    cObjective* former = gCurrentObjective;
    if (!former)
        return;
    gCurrentObjective = nullptr;
    const auto found = std::find(gObjectives.begin(), gObjectives.end(), former);
    if (found == gObjectives.end())
        return;
    const ptrdiff_t count = (ptrdiff_t)gObjectives.size();
    ptrdiff_t index = found - gObjectives.begin();
    for (ptrdiff_t i = 0; i < count; ++i) {
        // Adding count keeps the index non-negative for a step of -1; with count 4 and index 0
        // this gives (0 - 1 + 4) % 4 = 3. After count passes the index is back on the former
        // objective, so that one is checked last.
        index = (index + step + count) % count;
        if (gObjectives[(size_t)index]->state == cObjective::STATE_ACTIVE) {
            gCurrentObjective = gObjectives[(size_t)index];
            return;
        }
    }
}

} // namespace

cObjective::cObjective() {
    // Construction order sets the order of gObjectives, and with it the order of next and previous
    // selection.
    gObjectives.push_back(this);
}

cObjective::~cObjective() {
    if (gCurrentObjective == this)
        gCurrentObjective = nullptr;
    // The erase-remove idiom drops every entry equal to this objective.
    gObjectives.erase(std::remove(gObjectives.begin(), gObjectives.end(), this), gObjectives.end());
    targets.clear();
}

void cObjective::activate() {
    // Only a nonzero limit gets a timer. The handler check keeps a second activation from
    // registering a second tick.
    if (timerLimit != 0.0f && !timerHandler)
        timerHandler = registerEventHandler(
            addEventHandler(new zEventHandlerT<cObjective, zEventUpdate>(this, &cObjective::onUpdate)));
    state = STATE_ACTIVE;
    // The first objective activated while none is current takes the mark.
    if (!gCurrentObjective)
        gCurrentObjective = this;
}

void cObjective::complete() {
    state = STATE_COMPLETE;
    // The state is set before the mark moves on, so this objective, now complete, is not chosen
    // again when the search returns to it last.
    if (gCurrentObjective == this)
        selectNextObjective();
    // The flags are taken over a copy of the list as it stands now.
    const std::vector<cObjective*> objectives = gObjectives;
    // Optional objectives decide allSecondary and the others decide allPrimary. A level without
    // optional objectives therefore always has allSecondary true when any objective completes.
    bool allPrimary = true;
    bool allSecondary = true;
    for (const cObjective* objective : objectives)
        if (objective->state != STATE_COMPLETE)
            (objective->optional ? allSecondary : allPrimary) = false;
    // Without player stats, nothing is recorded.
    if (!gPlayerStats || !(allPrimary || allSecondary))
        return;
    cLevelRecord* record = gPlayerStats->getCurrentLevel();
    if (allPrimary)
        record->runPrimaryDone = true;
    if (allSecondary)
        record->runSecondaryDone = true;
}

void cObjective::setFailed() {
    state = STATE_FAILED;
}

void cObjective::removeTimer() {
    if (!timerHandler)
        return;
    // The member is cleared first, so hasTimer reads false and a repeated call returns early. The
    // handler is unregistered and removed from the table before it is deleted.
    zEventHandler* handler = timerHandler;
    timerHandler = nullptr;
    unregisterEventHandler(handler);
    removeEventHandler(handler);
    delete handler;
}

void cObjective::onUpdate(zEventUpdate* event) {
    if (!timerRunning || !(timerElapsed < timerLimit))
        return;
    // With a limit of 10, elapsed 9.95 and a step of 0.1, elapsed reaches 10.05, is set back to 10
    // and the event goes once. From then on the guard above stops further counting.
    timerElapsed += event->timeStep;
    if (timerElapsed < timerLimit)
        return;
    // Elapsed now equals the limit, so the event goes once.
    timerElapsed = timerLimit;
    cEventObjectiveTimedOut timedOut;
    sendEvent(&timedOut);
}

void cObjective::addTarget(cVorlashObject* target, bool withDestroyEffect) {
    if (!target)
        return;
    // Each carrier gets its own glow component.
    for (zWorld2Obj* carrier : glowCarriers(target))
        carrier->addComponent(new cScrollingGlowRenderable(TARGET_GLOW_FIRST, TARGET_GLOW_SECOND, TARGET_GLOW_WIDTH));
    if (withDestroyEffect)
        target->addComponent(new cObjectiveTargetDestroyCreator());
    // Targets are held by weak reference, so a destroyed target leaves an empty entry rather than
    // a dangling pointer.
    targets.emplace_back(target);
}

void cObjective::removeTarget(cVorlashObject* target) {
    if (!target)
        return;
    // This removes every glow of that class from each current carrier, along with every destroy
    // marker on the target.
    for (zWorld2Obj* carrier : glowCarriers(target))
        carrier->removeComponentsOfClass(cScrollingGlowRenderable::getStaticClass());
    target->removeComponentsOfClass(cObjectiveTargetDestroyCreator::getStaticClass());
    // Only the first matching entry is erased, so a target added twice keeps one entry.
    const auto entry = std::find_if(targets.begin(), targets.end(),
                                    [target](const zWeakRefT<cVorlashObject>& ref) { return ref.get() == target; });
    if (entry != targets.end())
        targets.erase(entry);
}

zScriptComponent* cObjective::findScript() const {
    return static_cast<zScriptComponent*>(findComponent(zScriptComponent::getStaticClass()));
}

bool cObjective::getTargetCounts(int32_t& done, int32_t& total) {
    zScriptComponent* script = findScript();
    if (!script)
        return false;
    // Both slots start at 0, so a result the script does not supply reads as 0.
    std::vector<double> numbers(2);
    script->callNumbersFunction(kTargetCountsFunction, numbers);
    // The call answers the last result first.
    done = truncateCount(numbers[1]);
    total = truncateCount(numbers[0]);
    return true;
}

zString cObjective::scriptText(const char* function, bool* cut) const {
    // cut is reset first, so callers see false even when no script exists.
    if (cut)
        *cut = false;
    zScriptComponent* script = findScript();
    return script ? script->callStringFunction(function, MOST_TEXT, cut) : zString();
}

zString cObjective::getShortDescription(bool* cut) {
    const zScriptComponent* script = findScript();
    // Falls back to getDescription when the script lacks a short variant or there is no script.
    const bool hasShort = script && script->hasFunction(kShortDescriptionFunction);
    return scriptText(hasShort ? kShortDescriptionFunction : kDescriptionFunction, cut);
}

zString cObjective::getDescription(bool* cut) {
    return scriptText(kDescriptionFunction, cut);
}

zString cObjective::getLongDescription(bool* cut) {
    bool descriptionCut = false;
    bool detailsCut = false;
    zString text = scriptText(kDescriptionFunction, &descriptionCut);
    const zString details = scriptText(kDetailsFunction, &detailsCut);
    // The details are joined with a single space only when there are some; for example, "Destroy
    // the depot" and "before dawn" give "Destroy the depot before dawn".
    if (!details.empty())
        text += u" " + details;
    if (cut)
        *cut = descriptionCut || detailsCut;
    return text;
}

void cObjective::selectNextObjective() {
    moveCurrentObjective(1);
}

void cObjective::selectPreviousObjective() {
    moveCurrentObjective(-1);
}

cObjective* asObjective(zObject* object) {
    return zDynamicCast<cObjective>(object);
}
