#pragma once
// How far a level's trains ran before the first of their cars fell: shown
// every train convoy after each update, it keeps where each car stood when
// first seen and the farthest any car of that train got from it while all
// of them stood. Tallied by a key the caller gives each train (its level).

#include "core/zObject.h"
#include "core/math/zVec2f.h"

#include <map>
#include <string>
#include <vector>

class cConvoyManager;

namespace campaigntest {

class TrainRun {
public:
    void look(const cConvoyManager& train, const std::string& key);

    // The shortest run (world units) before a car fell of the key's trains
    // that lost one; negative when none of them did.
    float shortestRunBeforeALoss(const std::string& key) const;

private:
    struct Watched {
        zWeakRef convoy;
        std::string key;
        std::vector<zVec2f> starts;
        float run = 0.0f;
        bool lost = false;
    };

    std::vector<Watched> m_trains;
};

} // namespace campaigntest
