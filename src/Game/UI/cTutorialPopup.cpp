/*
 * Stores the tutorial card's page text and shows the card on request; render draws nothing.
 */
#include "Game/UI/cTutorialPopup.h"

Z_DEFINE_CLASS(cTutorialPopup, zRenderable2)

cTutorialPopup::cTutorialPopup(zFont* textFont) : font(textFont) {}

void cTutorialPopup::setPage(const zString& pageTitle, const zString& pageText) {
    title = pageTitle;
    text = pageText;
}

void cTutorialPopup::show() { setVisible(true); }
