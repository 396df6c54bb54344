#pragma once
// The binding scope through which class-registration hooks expose classes to
// scripts. Core only declares it: the scripting layer installs the scope of
// its script machine, which is made on the first request for it. Without an
// installed scope the hooks' bindings are discarded.

#include "core/zClass.h"
#include "core/zObject.h"
#include "core/zString.h"

#include <memory>
#include <type_traits>

class zScriptScope {
public:
    // Makes a new instance for a script constructor.
    using Factory = zObject* (*)();
    // Calls a const member function on its object and answers the result.
    using ConstMethod = zObject* (*)(const zObject* self);

    virtual ~zScriptScope() = default;

    // Binds the root script class.
    virtual void rootClass(const zClass* record) = 0;
    // Binds a class as a subclass of an already bound parent class; members
    // of the class are added on the returned scope.
    virtual std::unique_ptr<zScriptScope> subclass(const zClass* record, const zString& parentName) = 0;
    // Makes the class callable from scripts: a call creates a new instance.
    virtual void constructor(Factory factory) = 0;
    // Adds a const method whose result is an object of resultClass.
    virtual void constMethod(const char* name, ConstMethod method, const zClass* resultClass) = 0;

    template <typename T>
    void constructor() {
        constructor([]() -> zObject* { return new T(); });
    }

    // constMethod<&T::method>("name"), for a method "R* method() const".
    template <auto Method>
    void constMethod(const char* name) {
        using Traits = ConstMethodTraits<decltype(Method)>;
        static_assert(std::is_base_of<zObject, typename Traits::Result>::value,
                      "bound methods answer engine objects");
        constMethod(name, &callConstMethod<Method>, Traits::Result::getStaticClass());
    }

private:
    template <typename M>
    struct ConstMethodTraits;
    template <typename T, typename R>
    struct ConstMethodTraits<R* (T::*)() const> {
        using Object = T;
        using Result = R;
    };

    template <auto Method>
    static zObject* callConstMethod(const zObject* self) {
        using Traits = ConstMethodTraits<decltype(Method)>;
        return (static_cast<const typename Traits::Object*>(self)->*Method)();
    }
};

// Installs the function that answers the global scope; it is called on every
// request, so the scope (and its script machine) can be made on the first.
using zScriptScopeProvider = zScriptScope& (*)();
void setScriptScopeProvider(zScriptScopeProvider provider);

// The global binding scope: every registration hook starts here.
zScriptScope& getScriptScope();
