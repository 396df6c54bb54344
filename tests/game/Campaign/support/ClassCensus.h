#pragma once
// Which classes have had an object in play: after each update the census
// walks the world (its components, every layer with its components, every
// object with its components and renderables) and notes the exact class of
// each. Objects that are parts of others (members, not world objects) are
// noted with their owner through the owner table the census is given.

#include "core/zString.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class zClass;
class zObject;
class zWorld2;

namespace campaigntest {

class ClassCensus {
public:
    // A class made as a member of another's objects: seen with its owner.
    struct Part {
        const char* part;
        const char* owner;
    };
    explicit ClassCensus(std::vector<Part> parts = {}) : m_parts(std::move(parts)) {}

    // Notes the classes in the world; a screen (a menu) only while it shows.
    void look(const zWorld2& world);
    // Notes one object seen outside the world (the application, the stats).
    void note(const zObject& object);

    bool seen(const std::string& className) const { return m_seen.count(className) != 0; }
    // An object of a class derived from the named one (or of the class itself) was seen.
    bool seenDerivedFrom(const std::string& className) const;
    const std::set<std::string>& classesSeen() const { return m_seen; }

private:
    void noteName(const std::string& name);

    std::vector<Part> m_parts;
    std::set<std::string> m_seen;
    // Class records already noted, so that a walk reads each name once.
    std::set<const zClass*> m_recordsSeen;
};

// The names of the list that the census has not seen, in list order.
std::vector<std::string> notSeen(const ClassCensus& census, const std::vector<const char*>& classes);

} // namespace campaigntest
