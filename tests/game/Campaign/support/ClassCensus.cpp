/*
 * Builds the census's record of classes seen. look walks the world's own components, each layer's
 * components, and each layer object with its components and renderables, handing every item to
 * note. note keeps each class record once and passes its narrowed name to noteName, which adds the
 * name and then, through the part table, the names of the classes owned as members. Among
 * components and renderables a menu is skipped while it is not visible.
 */
#include "game/Campaign/support/ClassCensus.h"

#include "Game/UI/menu/cBaseMenu.h"
#include "core/zClass.h"
#include "core/zComponentContainer.h"
#include "world2D/zRenderable2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

namespace campaigntest {

namespace {

// A screen counts once it shows, not when its owner makes it hidden.
bool unshownScreen(const zObject& object) {
    // isKindOf also matches classes derived from cBaseMenu, so the cast holds for every menu
    // subclass; any other object is never unshown.
    return object.isKindOf(cBaseMenu::getStaticClass()) && !static_cast<const cBaseMenu&>(object).isVisible();
}

template <typename Note>
void noteComponents(const zComponentContainer& container, Note note) {
    for (const zComponent* component : container.getComponents())
        if (component && !unshownScreen(*component))
            note(*component);
}

} // namespace

void ClassCensus::noteName(const std::string& name) {
    // A name already in the set ends the recursion, so a part listed under several owners is noted
    // once and the walk stays finite.
    if (!m_seen.insert(name).second)
        return;
    for (const Part& part : m_parts)
        if (name == part.owner)
            noteName(part.part);
}

void ClassCensus::note(const zObject& object) {
    const zClass* record = object.getClass();
    // A null record is ignored; a record seen before skips the name conversion, so many objects of
    // one class convert its name only once.
    if (record && m_recordsSeen.insert(record).second)
        noteName(toNarrow(record->getName()));
}

void ClassCensus::look(const zWorld2& world) {
    const auto noteOne = [this](const zObject& object) { note(object); };
    noteComponents(world, noteOne);
    for (zWorld2Layer* layer : world.getLayers()) {
        noteComponents(*layer, noteOne);
        layer->forEachObject([&](zWorld2Obj* object) {
            note(*object);
            noteComponents(*object, noteOne);
            for (const zRenderable2* renderable : object->getRenderables())
                if (renderable && !unshownScreen(*renderable))
                    note(*renderable);
        });
    }
}

bool ClassCensus::seenDerivedFrom(const std::string& className) const {
    const zString name = toWide(className);
    // Only records passed through note are searched, not names added as parts; each record's own
    // name counts, so a class is derived from itself.
    for (const zClass* record : m_recordsSeen)
        for (const zClass* base = record; base; base = base->getBase())
            if (base->getName() == name)
                return true;
    return false;
}

std::vector<std::string> notSeen(const ClassCensus& census, const std::vector<const char*>& classes) {
    std::vector<std::string> missing;
    for (const char* name : classes)
        if (!census.seen(name))
            missing.push_back(name);
    return missing;
}

} // namespace campaigntest
