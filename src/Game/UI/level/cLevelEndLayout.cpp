// The level-end sheet without its secondary row: the rows below it close up.

#include "Game/UI/level/cLevelEndMenu.h"

#include "gla/cGlaControllerScene.h"

#include <string>
#include <vector>

namespace {

const char16_t* const kPrimaryRow = u"PrimaryObjectivePos";
const char16_t* const kSecondaryRow = u"SecondaryObjectivePos";

// Every piece of the sheet below the secondary row, above the buttons.
std::vector<zString> piecesBelowSecondary() {
    // Names of sheet pieces; closeUpRows skips any name the scene lacks.
    std::vector<zString> pieces = {u"WordFlash3",     u"DestructionPos", u"DestructionBarEmpty", u"DestructionBarPos",
                                   u"DestructionBarSprite", u"WordFlash4", u"IntelPos",        u"SilverStar",
                                   u"GoldStar",       u"SilverStarPlus", u"GoldStarPlus",        u"DollarAppearance",
                                   u"MoneyMadePos",   u"StarAppearance", u"StarsCollectedPos",   u"GainLife",
                                   u"DogTag"};
    // Adds IntelSlot1 and Intel1 up to IntelSlotN and IntelN, with N = MAX_INTEL.
    for (int32_t i = 1; i <= cLevelEndMenu::MAX_INTEL; ++i) {
        const zString number = toWide(std::to_string(i));
        pieces.push_back(u"IntelSlot" + number);
        pieces.push_back(u"Intel" + number);
    }
    return pieces;
}

} // namespace

void cLevelEndMenu::closeUpRows() {
    const cGlaController* primary = scene ? scene->findController(kPrimaryRow) : nullptr;
    const cGlaController* secondary = scene ? scene->findController(kSecondaryRow) : nullptr;
    // Without both rows there is no step to measure, so nothing moves.
    if (!primary || !secondary)
        return;
    // The gap between the two rows; e.g. rows at y 100 and 160 give 60, and each listed piece's y
    // drops by 60 into the space the secondary row leaves.
    const float rowStep = secondary->positionY - primary->positionY;
    for (const zString& name : piecesBelowSecondary())
        if (cGlaController* piece = scene->findController(name))
            piece->positionY -= rowStep;
}
