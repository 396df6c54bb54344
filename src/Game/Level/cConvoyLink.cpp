/*
 * Supplies the convoy link that every caller of cConvoyLink::get reaches: a built-in link backed
 * by cConvoyManager, and one slot that an installed link fills to take its place. get hands out
 * the installed link while the slot is set and the built-in one otherwise, so installing and
 * uninstalling switch every caller at once.
 */
#include "Game/Level/cConvoyLink.h"

#include "Game/Units/cConvoyManager.h"

namespace {

// The game's own convoys.
class cConvoyManagerLink : public cConvoyLink {
public:
    bool isConvoy(const zWorld2Obj* object) const override {
        return object->isKindOf(cConvoyManager::getStaticClass());
    }
    // Appends to out without clearing it; each weak reference is wrapped in a Member so that
    // liveMemberVehicle decides which vehicles still count, and the rest are skipped.
    void collectLivingVehicles(zWorld2Obj* convoy, std::vector<zWorld2Obj*>& out) const override {
        for (const zWeakRefT<zWorld2Obj>& vehicle : manager(convoy).vehicles) {
            cConvoyManager::Member member;
            member.vehicle = vehicle.get();
            if (zWorld2Obj* live = liveMemberVehicle(member))
                out.push_back(live);
        }
    }
    int32_t getInitialCount(const zWorld2Obj* convoy) const override { return manager(convoy).initialCount; }
    int32_t getAliveCount(const zWorld2Obj* convoy) const override { return manager(convoy).liveCount; }
    bool isActive(const zWorld2Obj* convoy) const override { return manager(convoy).active; }
    void setActive(zWorld2Obj* convoy, bool active) override { manager(convoy).active = active; }
    void setAllowDeactivation(zWorld2Obj* convoy, bool allow) override { manager(convoy).allowDeactivation = allow; }
    void setVehiclesActive(zWorld2Obj* convoy, bool active) override { manager(convoy).setVehiclesActive(active); }

private:
    // Unchecked cast: callers must pass an object for which isConvoy holds; the const_cast lets
    // the const getters and the setters share this one helper.
    static cConvoyManager& manager(const zWorld2Obj* convoy) {
        return *static_cast<cConvoyManager*>(const_cast<zWorld2Obj*>(convoy));
    }
};

cConvoyManagerLink s_managers;
cConvoyLink* s_link = nullptr;

} // namespace

cConvoyLink* cConvoyLink::get() { return s_link ? s_link : &s_managers; }

void cConvoyLink::install(cConvoyLink* link) { s_link = link; }

// Clears the slot only when this link is the installed one, so a destroyed link is never handed
// out again and get falls back to the built-in link.
cConvoyLink::~cConvoyLink() {
    if (s_link == this)
        s_link = nullptr;
}

// A null object gives null without asking the link.
zWorld2Obj* asConvoy(zWorld2Obj* object) {
    return object && cConvoyLink::get()->isConvoy(object) ? object : nullptr;
}
