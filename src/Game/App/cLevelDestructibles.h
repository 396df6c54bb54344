#pragma once
// The level's destructibles, counted into the current level record for its
// star rating: units toward the unit totals, other destructibles toward the
// object totals. At level start the totals are the record's start totals;
// at level end, its remaining totals.

class cLevelBuildParts;
class zWorld2Layer;

void countLevelDestructibles(zWorld2Layer& layer, bool atStart, cLevelBuildParts& parts);
