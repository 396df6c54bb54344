#pragma once
// One objective of a level: a game object whose script decides when it is
// activated, completed or failed (through the game's script functions), and
// which answers the texts and target counts that the HUD and the menus show.
// It may count down a timer, and it marks its targets with a glow. Every
// live objective is in gObjectives, in creation order; one of them may be
// the current objective. Objectives live in the level layer and go with it.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zRGBA.h"
#include "core/zString.h"
#include "scripting/zScriptText.h"

#include <cstdint>
#include <vector>

class zEventHandler;
class zEventUpdate;
class zScriptComponent;

class cObjective : public cVorlashObject {
    Z_DECLARE_CLASS(cObjective)
public:
    enum State : int32_t {
        STATE_INACTIVE = 0,
        STATE_ACTIVE = 1,
        STATE_COMPLETE = 2,
        STATE_FAILED = 3,
    };

    // The glow on targets scrolls between these two colours at this rate.
    static const zRGBA TARGET_GLOW_FIRST;
    static const zRGBA TARGET_GLOW_SECOND;
    static constexpr float TARGET_GLOW_WIDTH = 1.0f;

    // Joins gObjectives.
    cObjective();
    // Leaves gObjectives and stops being current.
    ~cObjective() override;

    // A timer limit that is not 0 starts the timer tick now; a second
    // activation keeps the tick already registered. Makes this objective
    // current when none is.
    void activate();
    // Complete, pass the current mark on when this one has it, and set the
    // current level record's run flags of the objectives now all complete.
    void complete();
    // Failed; the level record and the current objective stay as they are.
    void setFailed();
    // The timer tick, when one is registered, stops and goes.
    void removeTimer();
    bool hasTimer() const { return timerHandler != nullptr; }

    // The glow goes on each living vehicle of a convoy, else on the target;
    // the destroy-effect marker goes on the target itself.
    void addTarget(cVorlashObject* target, bool withDestroyEffect);
    void removeTarget(cVorlashObject* target);

    // The script's counts; false, with both left as they are, without a
    // script. Each number is truncated toward 0 into the 32-bit range (not
    // a number: 0); a missing or non-number result and a failed call give 0.
    bool getTargetCounts(int32_t& done, int32_t& total);
    // A text a script answers is taken in up to these bounds; cut, when
    // given, tells whether a text was held to them.
    static constexpr zScriptTextBounds MOST_TEXT{1024, 32};
    // The script's getShortDescription, else its getDescription.
    zString getShortDescription(bool* cut = nullptr);
    zString getDescription(bool* cut = nullptr);
    // The description, then a blank and the details when there are any.
    zString getLongDescription(bool* cut = nullptr);

    // gCurrentObjective moves to the next (previous) active objective of
    // gObjectives after it, wrapping; none stays current when none is active.
    static void selectNextObjective();
    static void selectPreviousObjective();

    std::vector<zWeakRefT<cVorlashObject>> targets;
    int32_t state = STATE_INACTIVE;
    bool optional = false;
    float timerLimit = 0.0f;  // seconds; 0: no timer
    float timerElapsed = 0.0f;
    // The timer counts only while set (by the HUD's timer display).
    bool timerRunning = false;
    // Registered with this objective's own dispatcher while the timer ticks;
    // owned by the objective's handler table.
    zEventHandler* timerHandler = nullptr;

private:
    void onUpdate(zEventUpdate* event);
    zScriptComponent* findScript() const;
    // The function's text within MOST_TEXT; empty without a script.
    zString scriptText(const char* function, bool* cut) const;
};

// The object when it is an objective, else none.
cObjective* asObjective(zObject* object);

// Every live objective, in creation order.
extern std::vector<cObjective*> gObjectives;
// The objective the HUD and the menus single out, or none.
extern cObjective* gCurrentObjective;
