#pragma once
// The script of a world object. At world initialisation the component runs
// its script's chunk, keeps the table the chunk returns and calls the
// table's eventWorldInitialise; afterwards it calls the table's functions by
// name: for events reaching its listeners (named after the event class
// without its one-letter prefix, next letter lowered), for the game's
// objectives, and as the one running script, a coroutine that waits by
// updates, seconds or events.

#include "core/zComponent2.h"
#include "core/zString.h"
#include "scripting/zScriptText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class zEvent;
class zEventUpdate;
class zEventWorldInitialise;
class zRunningScript;
class zScript;
class zScriptThread;
class zWorld2Obj;
struct lua_State;

class zScriptComponent : public zComponent2 {
    Z_DECLARE_CLASS(zScriptComponent)
public:
    // Without a script the component stays inert. The script is not
    // counted: the asset set that loaded it keeps it.
    explicit zScriptComponent(zScript* script = nullptr);
    ~zScriptComponent() override;

    zScript* getScript() const { return m_script; }
    // The component's own thread: world initialisation and event functions
    // run on it. None when the script machine could not make it (the
    // component then stays inert).
    lua_State* getThread() const;
    // The registry reference of the table the chunk returned; LUA_NOREF
    // while there is none.
    int getTableRef() const { return m_tableRef; }
    zRunningScript* getRunningScript() const { return m_runningScript.get(); }

    // The table's field is a function.
    bool hasFunction(const char* name) const;
    // The function's one result as text; empty when it fails (logged) or
    // answers neither a string nor a number. The text ends at its first zero
    // byte and is held to the bounds; cut, when given, tells whether it was.
    static constexpr zScriptTextBounds kWholeText{SIZE_MAX, SIZE_MAX};
    zString callStringFunction(const char* name, const zScriptTextBounds& bounds = kWholeText, bool* cut = nullptr);
    // As many results as numbers has entries, the last result first; a
    // result that is no number, and every result of a failed call, gives 0.
    void callNumbersFunction(const char* name, std::vector<double>& numbers);

    // Calls the table's function for each event of the class reaching the target.
    void addEventListener(zWorld2Obj* target, zClass* eventClass);
    void removeEventListener(zWorld2Obj* target, zClass* eventClass);

    // Replaces the running script by one running the table's function of
    // that name. Refused (false) while the running script is executing: the
    // coroutine on the stack is never deleted under itself.
    bool runScript(const char* functionName);

    // Objects created for the script (createObject) that are in no layer
    // when the component goes are deleted with it.
    void keepCreatedObject(zWorld2Obj* object);

    // The event function's name of an event class: "zEventWorldInitialise"
    // gives "eventWorldInitialise".
    static std::string eventFunctionName(const zClass* eventClass);

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onEvent(zEvent* event);
    // Pushes the table's field; false (nothing pushed) without a table. It
    // may raise: only protected calls use it.
    bool pushFunction(lua_State* state, const char* name) const;

    zScript* m_script;
    std::unique_ptr<zScriptThread> m_thread;
    int m_tableRef;
    std::unique_ptr<zRunningScript> m_runningScript;
    std::vector<zWeakRef> m_createdObjects;
};

// One coroutine started by runScript, on its own thread, waiting by updates,
// seconds or events between its steps.
class zRunningScript : public zObject {
    Z_DECLARE_CLASS(zRunningScript)
public:
    enum WaitMode { WAIT_NONE = 0, WAIT_FRAMES = 1, WAIT_SECONDS = 2, WAIT_EVENTS = 3 };

    explicit zRunningScript(zScriptComponent* component);
    ~zRunningScript() override;
    zRunningScript(const zRunningScript&) = delete;
    zRunningScript& operator=(const zRunningScript&) = delete;

    lua_State* getThread() const;
    zScriptComponent* getComponent() const { return m_component; }

    // Runs the component table's function of that name until it finishes,
    // fails or waits.
    void start(const char* functionName);
    // One update: counts the wait down and resumes when it has ended.
    void update(float timeStep);
    void resume();

    // Record a wait; the script functions then yield the thread. A count of
    // frames of 1 or less ends at the next update.
    void waitFrames(int frames);
    void waitSeconds(float seconds);
    void waitForEvent(const zString& className);
    // Takes the first awaited name equal to the class name, case aside.
    void onEventReceived(const zString& className);

    bool isRunning() const { return m_running; }
    // The coroutine is on the stack now (started or resumed and not yet back).
    bool isExecuting() const { return m_executing; }
    int getWaitMode() const { return m_waitMode; }
    int getFramesLeft() const { return m_framesLeft; }
    float getSecondsLeft() const { return m_secondsLeft; }
    const std::vector<zString>& getAwaitedEvents() const { return m_awaitedEvents; }

private:
    // Resumes the thread with the function or the values on its stack.
    void continueThread(int argumentCount);

    std::unique_ptr<zScriptThread> m_thread;
    zScriptComponent* m_component;
    int m_waitMode = WAIT_NONE;
    int m_framesLeft = 0;
    float m_secondsLeft = 0.0f;
    bool m_running = false;
    bool m_executing = false;
    std::vector<zString> m_awaitedEvents;
};
