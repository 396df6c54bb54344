/*
 * Implements class records and the start-up registry. Z_REGISTER_CLASS appends each record to
 * registeredClasses during static initialisation, and registerAll later puts each one in the name
 * map and runs its hook. Hooks of a record's base chain run before its own, and the initialised
 * flag keeps each hook to one call. A record owns its factory, which createInstance and
 * createByName use.
 */
#include "core/zClass.h"

#include "core/zObject.h"

zClass::zClass(const zString& name, uint32_t flags, int32_t instanceSize, zClass* base)
    : m_name(name), m_flags(flags), m_instanceSize(instanceSize), m_base(base) {}

zClass::~zClass() {
    delete m_factory;
}

// Installing the factory already held does nothing; deleting it first would leave the record
// holding a freed pointer.
void zClass::setConstructor(zConstructorBase* factory) {
    if (factory == m_factory)
        return;
    delete m_factory;
    m_factory = factory;
}

zObject* zClass::createInstance() const {
    return m_factory ? m_factory->create() : nullptr;
}

bool zClass::isA(const zClass* wanted) const {
    const zClass* root = zObject::getStaticClass();
    const zClass* c = this;
    for (;;) {
        if (c == wanted)
            return true;
        c = c->m_base;
        if (!c || c == root)
            return false;
    }
}

std::vector<zClass*>& zClass::registeredClasses() {
    static std::vector<zClass*> s_list;
    return s_list;
}

std::map<zString, zClass*>& zClass::getClassMap() {
    static std::map<zString, zClass*> s_map;
    return s_map;
}

zClassRegistrar::zClassRegistrar(zClass* record, zRegistrationHook hook) {
    zClass::registeredClasses().push_back(record);
    record->setRegistrationHook(hook);
}

// The base is marked before recursing, so a record reached again later is skipped, and the deepest
// base's hook runs first.
void zClass::initialiseBase(zClass* base) {
    if (!base || base->isInitialised())
        return;
    base->setInitialised();
    initialiseBase(base->m_base);
    if (base->m_hook)
        base->m_hook(base);
}

void zClass::registerOne(zClass* record) {
    // A later record with the same name replaces the earlier one in the map.
    getClassMap()[record->m_name] = record;
    if (record->isInitialised())
        return;
    record->setInitialised();
    initialiseBase(record->m_base);
    if (record->m_hook)
        record->m_hook(record);
}

void zClass::registerAll() {
    // Hooks may register further records; index so the list may grow.
    std::vector<zClass*>& list = registeredClasses();
    for (size_t i = 0; i < list.size(); ++i)
        registerOne(list[i]);
}

zClass* zClass::findClass(const zString& name) {
    auto& map = getClassMap();
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

zObject* zClass::createByName(const zString& name) {
    zClass* record = findClass(name);
    return record ? record->createInstance() : nullptr;
}

void zClass::collectDerived(const zClass* wanted, std::vector<zClass*>& out) {
    for (auto& entry : getClassMap())
        if (entry.second->isA(wanted))
            out.push_back(entry.second);
}

void zClass::collectDerivedWithFlags(const zClass* wanted, uint32_t mask, std::vector<zClass*>& out) {
    for (auto& entry : getClassMap()) {
        zClass* c = entry.second;
        // A mask of 0 passes every record's flags and a null wanted skips the class test, so
        // together they collect every record in the map.
        if ((c->m_flags & mask) == mask && (!wanted || c->isA(wanted)))
            out.push_back(c);
    }
}
