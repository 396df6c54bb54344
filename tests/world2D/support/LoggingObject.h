/*
 * LoggingObject wires one handler per world event in its constructor, each writing one line to the
 * log it was given, and can run an extra hook after each update. makeUpdate builds the fixed-step
 * update event that tests send by hand. entriesEndingWith filters a log down to one kind of event
 * while keeping its order.
 */
#pragma once
// A world object that writes the world events it receives into a shared log
// as "<name>:<event>", for tests of layers and objects.

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zEventActivation.h"
#include "world2D/zWorld2Obj.h"

#include <functional>
#include <string>
#include <vector>

namespace worldtest {

using Log = std::vector<std::string>;

class LoggingObject : public zWorld2Obj {
public:
    // The log is not owned and must outlive the object, since even the destructor writes to it;
    // priority goes to setUpdatePriority.
    LoggingObject(const char* name, Log* log, int32_t priority = 0) : m_log(log) {
        setName(zString(name));
        setUpdatePriority(priority);
        registerEventHandler(addEventHandler(new zEventHandlerT<LoggingObject, zEventUpdate>(this, &LoggingObject::onUpdate)));
        registerEventHandler(addEventHandler(new zEventHandlerT<LoggingObject, zEventActivation>(this, &LoggingObject::onActivation)));
        registerEventHandler(addEventHandler(new zEventHandlerT<LoggingObject, zEventAddedToLayer>(this, &LoggingObject::onAdded)));
        registerEventHandler(addEventHandler(new zEventHandlerT<LoggingObject, zEventRemovedFromLayer>(this, &LoggingObject::onRemoved)));
        registerEventHandler(addEventHandler(new zEventHandlerT<LoggingObject, zEventWorldInitialise>(this, &LoggingObject::onInitialise)));
        registerEventHandler(addEventHandler(new zEventHandlerT<LoggingObject, zEventObjectDeleted>(this, &LoggingObject::onDeleted)));
    }
    ~LoggingObject() override { write("destroyed"); }

    // Runs once per update, after the log line.
    std::function<void()> onEachUpdate;
    // A copy of the last update received, so a test can check the time it carried.
    zEventUpdate lastUpdate;

private:
    void write(const std::string& what) { m_log->push_back(toNarrow(getName()) + ":" + what); }
    // The line is written before the hook runs, so anything the hook logs comes after it.
    void onUpdate(zEventUpdate* event) {
        lastUpdate = *event;
        write("update");
        if (onEachUpdate)
            onEachUpdate();
    }
    void onActivation(zEventActivation* event) { write(event->active ? "activated" : "deactivated"); }
    void onAdded(zEventAddedToLayer*) { write("added"); }
    void onRemoved(zEventRemovedFromLayer*) { write("removed"); }
    void onInitialise(zEventWorldInitialise*) { write("initialise"); }
    void onDeleted(zEventObjectDeleted*) { write("deleted"); }

    Log* m_log;
};

// The time step is the inverse of the rate: 60 steps per second gives a step of 1/60.
inline zEventUpdate makeUpdate(float stepsPerSecond = 60.0f) {
    zEventUpdate update;
    update.timeStep = 1.0f / stepsPerSecond;
    update.stepsPerSecond = stepsPerSecond;
    update.timeScale = 1.0f;
    return update;
}

// The entries of the log that end with the suffix, in order.
inline Log entriesEndingWith(const Log& log, const std::string& suffix) {
    Log out;
    // The size check comes first, so a line shorter than the suffix never gives compare a start
    // before its beginning.
    for (const std::string& line : log)
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line);
    return out;
}

} // namespace worldtest
