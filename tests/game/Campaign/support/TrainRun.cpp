/*
 * Follows each train convoy it is shown and finds it again through its weak reference. The first
 * look records each car's position. Each later look raises the farthest distance any car has moved
 * from its start, until a car is found fallen, which freezes that train's run. Shortest runs are
 * then read per key across the trains that lost a car.
 */
#include "game/Campaign/support/TrainRun.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Units/vehicles/cConvoyManager.h"

#include <algorithm>

namespace campaigntest {

namespace {

bool fallen(zWorld2Obj* car) {
    const cVorlashObject* unit = castToVorlashObject(car);
    // A missing car, a deleted one and a destroyed unit all count as fallen.
    return !car || car->isDeleted() || (unit && unit->destroyed);
}

} // namespace

void TrainRun::look(const cConvoyManager& train, const std::string& key) {
    auto known = std::find_if(m_trains.begin(), m_trains.end(),
                              [&](const Watched& watched) { return watched.convoy.get() == &train; });
    if (known == m_trains.end()) {
        m_trains.push_back(Watched{zWeakRef(const_cast<cConvoyManager*>(&train)), key, {}, 0.0f, false});
        known = m_trains.end() - 1;
        for (const zWeakRefT<zWorld2Obj>& car : train.vehicles)
            known->starts.push_back(car.get() ? car.get()->getPosition() : zVec2f());
    }
    if (known->lost)
        return;
    // Cars beyond the starts recorded at first sight are not followed.
    for (size_t i = 0; i < train.vehicles.size() && i < known->starts.size(); ++i) {
        zWorld2Obj* car = train.vehicles[i].get();
        if (fallen(car)) {
            known->lost = true;
            return;
        }
        // The run is the largest straight-line distance of any car from its start, not the length
        // of the path it travelled.
        known->run = std::max(known->run, (car->getPosition() - known->starts[i]).length());
    }
}

float TrainRun::shortestRunBeforeALoss(const std::string& key) const {
    // -1 stays when no train under the key lost a car.
    float shortest = -1.0f;
    for (const Watched& watched : m_trains)
        if (watched.key == key && watched.lost && (shortest < 0.0f || watched.run < shortest))
            shortest = watched.run;
    return shortest;
}

} // namespace campaigntest
