/*
 * Answers the global binding scope: the installed provider's scope on every call, or else one
 * shared scope that discards all bindings, whose subclasses discard too.
 */
#include "core/zScriptScope.h"

namespace {

// Discards what it is given: the scope while no script machine is installed.
class zDiscardingScriptScope : public zScriptScope {
public:
    void rootClass(const zClass*) override {}
    std::unique_ptr<zScriptScope> subclass(const zClass*, const zString&) override {
        return std::make_unique<zDiscardingScriptScope>();
    }
    void constructor(Factory) override {}
    void constMethod(const char*, ConstMethod, const zClass*) override {}
};

zScriptScopeProvider s_provider = nullptr;

} // namespace

void setScriptScopeProvider(zScriptScopeProvider provider) {
    s_provider = provider;
}

zScriptScope& getScriptScope() {
    if (s_provider)
        return s_provider();
    // A function-local static, made on its first use and shared by every later call without a
    // provider.
    static zDiscardingScriptScope s_discarding;
    return s_discarding;
}
