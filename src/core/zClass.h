#pragma once
// Run-time class records and the class registry.

#include "core/zString.h"

#include <cstdint>
#include <map>
#include <vector>

class zObject;
class zClass;

using zRegistrationHook = void (*)(zClass*);

// Factory interface: creates a new instance owned by the caller.
class zConstructorBase {
public:
    virtual ~zConstructorBase() = default;
    virtual zObject* create() { return nullptr; }
};

template <typename T>
class zConstructor : public zConstructorBase {
public:
    zObject* create() override { return new T(); }
};

class zClass {
public:
    enum Flags : uint32_t { FLAG_ABSTRACT = 2, FLAG_INITIALISED = 4 };

    zClass(const zString& name, uint32_t flags, int32_t instanceSize, zClass* base);
    virtual ~zClass();
    zClass(const zClass&) = delete;
    zClass& operator=(const zClass&) = delete;

    const zString& getName() const { return m_name; }
    uint32_t getFlags() const { return m_flags; }
    int32_t getInstanceSize() const { return m_instanceSize; }
    zClass* getBase() const { return m_base; }
    bool isAbstract() const { return (m_flags & FLAG_ABSTRACT) != 0; }

    void setRegistrationHook(zRegistrationHook hook) { m_hook = hook; }
    zRegistrationHook getRegistrationHook() const { return m_hook; }
    void setConstructor(zConstructorBase* factory);
    zObject* createInstance() const;

    bool isA(const zClass* wanted) const;
    bool isInitialised() const { return (m_flags & FLAG_INITIALISED) != 0; }
    void setInitialised() { m_flags |= FLAG_INITIALISED; }
    // An event class sent to many objects every update has a slot of its own
    // in every dispatcher (zEventDispatcher::reserveDirectSlot); -1 when not.
    int32_t getDispatchSlot() const { return m_dispatchSlot; }
    void setDispatchSlot(int32_t slot) { m_dispatchSlot = slot; }

    // Registry.
    static std::vector<zClass*>& registeredClasses();
    static std::map<zString, zClass*>& getClassMap();
    static void registerAll();
    static void registerOne(zClass* record);
    static zClass* findClass(const zString& name);
    static zObject* createByName(const zString& name);
    static void collectDerived(const zClass* wanted, std::vector<zClass*>& out);
    static void collectDerivedWithFlags(const zClass* wanted, uint32_t mask, std::vector<zClass*>& out);

private:
    static void initialiseBase(zClass* base);

    zRegistrationHook m_hook = nullptr;
    zString m_name;
    uint32_t m_flags;
    int32_t m_instanceSize;
    zClass* m_base;
    zConstructorBase* m_factory = nullptr;
    int32_t m_dispatchSlot = -1;
};

template <typename T, typename Base>
class zTemplatedClass : public zClass {
public:
    explicit zTemplatedClass(const char* name)
        : zClass(zString(name), 0, (int32_t)sizeof(T), Base::getStaticClass()) {}
};

template <typename T, typename Base>
class zTemplatedAbstractClass : public zClass {
public:
    explicit zTemplatedAbstractClass(const char* name)
        : zClass(zString(name), FLAG_ABSTRACT, (int32_t)sizeof(T), Base::getStaticClass()) {}
};

// Appends a record to the registration list during static initialisation.
class zClassRegistrar {
public:
    zClassRegistrar(zClass* record, zRegistrationHook hook);
};

// Inside a class body: the class's record accessors.
#define Z_DECLARE_CLASS(T)                 \
public:                                    \
    static zClass* getStaticClass();       \
    zClass* getClass() const override;     \
private:

// In the defining unit: the record of a concrete or an abstract class.
// RecordBase is the base the record names (usually the C++ base).
#define Z_DEFINE_CLASS_RECORD(T, RecordBase, Kind)                       \
    zClass* T::getStaticClass() {                                        \
        static Kind<T, RecordBase> s_record(#T);                         \
        return &s_record;                                                \
    }                                                                    \
    zClass* T::getClass() const { return T::getStaticClass(); }

#define Z_DEFINE_CLASS(T, RecordBase) Z_DEFINE_CLASS_RECORD(T, RecordBase, zTemplatedClass)
#define Z_DEFINE_ABSTRACT_CLASS(T, RecordBase) Z_DEFINE_CLASS_RECORD(T, RecordBase, zTemplatedAbstractClass)

// Registers T under its name; Hook runs once at start-up (may be null).
#define Z_REGISTER_CLASS(T, Hook) \
    static zClassRegistrar s_registrar_##T(T::getStaticClass(), Hook)
