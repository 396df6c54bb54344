/*
 * Builds a yes/no question box as a sub menu that greys its parents. The constructor picks the
 * question and font and puts its own world-initialise handler in place of the base one. That
 * handler makes the "MessageBox" scene at the screen centre, places the question and the two
 * labels by the scene's controls, lays out the question text and then runs the base body. It must
 * run before render, which draws the text with these positions and this layout. onButton records
 * the answer and closes.
 */
#include "Game/UI/menu/cAreYouSureMessage.h"

#include "Game/Base/resources/cCommonResources.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"

Z_DEFINE_CLASS(cAreYouSureMessage, cSubMenu)

const zString cAreYouSureMessage::DEFAULT_QUESTION = u"ARE YOU SURE YOU WANT TO PURCHASE THIS?";
const zRGBA cAreYouSureMessage::TEXT_COLOUR(207, 196, 143, 255);

namespace {

const zString kScene = u"MessageBox";
const zString kQuestionRectangle = u"QuestionPos";
const zString kYesButton = u"YesBtn";
const zString kNoButton = u"NoBtn";
const zString kYesAction = u"Yes";
const zString kNoAction = u"No";
constexpr int32_t kAlphaBlending = 1;

void logMissing(const zString& name) {
    logPrintfNarrow("Message box: the scene has no \"%s\"; skipped", toNarrow(name).c_str());
}

} // namespace

// The menu set and the bold font both come from gCommonResources; either is null when there are no
// common resources.
cAreYouSureMessage::cAreYouSureMessage(cBaseMenu* parent, const zString& askedQuestion)
    : cSubMenu(parent, gCommonResources ? gCommonResources->menuSet : nullptr),
      question(askedQuestion.empty() ? DEFAULT_QUESTION : askedQuestion) {
    // This handler replaces the base one, so the scene is made and moved to the centre before the
    // base body records that offset as homePosition.
    replaceHandler(this, &cAreYouSureMessage::onWorldInitialise);
    dimParent = true;
    questionFont = gCommonResources ? gCommonResources->fontBold48 : nullptr;
    answer = false;
}

void cAreYouSureMessage::onWorldInitialise(zEventWorldInitialise* event) {
    makeScene(kScene);
    const zVec2f centre(getScreenWidth() * 0.5f, getScreenHeight() * 0.5f);
    moveTo(centre);
    yesLabel = u"YES";
    noLabel = u"NO";

    // A control the scene lacks leaves its item at the box's centre.
    const auto placeOf = [&](const zString& name, const cGlaController* control) {
        if (!control) {
            logMissing(name);
            return centre;
        }
        // Control positions are relative to the scene origin, so adding the centre gives screen
        // positions: a button at (-100, 60) on an 800x600 screen lands at (300, 360).
        return zVec2f(control->positionX + centre.x, control->positionY + centre.y);
    };
    const cGlaControllerRectangle* rectangle = scene->findRectangle(kQuestionRectangle);
    questionPos = placeOf(kQuestionRectangle, rectangle);
    yesPos = placeOf(kYesButton, scene->findButton(kYesButton));
    noPos = placeOf(kNoButton, scene->findButton(kNoButton));

    // Without the rectangle or its element, the question is laid out with no width limit.
    int32_t width = zTextLayout::kNoWidthLimit;
    if (rectangle && rectangle->getElement()) {
        const zAABB2f area = rectangle->getElement()->getRect(0);
        // The wrap width is the width of the element's first rectangle, in unscaled units.
        width = (int32_t)(area.maxX - area.minX);
    }
    questionLayout = zTextLayout(questionFont, width, question, 1.0f);

    // Runs last, so homePosition becomes the centre and stateRunning starts.
    cSubMenu::eventWorldInitialise(event);
}

void cAreYouSureMessage::onButton(const zString& action) {
    // Any other action returns without closing and leaves answer as it was.
    if (action == kYesAction)
        answer = true;
    else if (action == kNoAction)
        answer = false;
    else
        return;
    close();
}

void cAreYouSureMessage::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    gfx->pushState();
    gfx->setBlendMode(kAlphaBlending);
    gfx->layer = getSortLayer();
    // The text's alpha follows the menu's fade alpha, so the question fades in with the box.
    gfx->colour = zRGBA(TEXT_COLOUR.r, TEXT_COLOUR.g, TEXT_COLOUR.b, (uint8_t)alpha);
    gfx->setFont(questionFont);
    gfx->pushTransform();
    gfx->translate(questionPos.x, questionPos.y);
    // The scale is applied after the translate, so it shrinks the text about questionPos; lines
    // wrapped to the rectangle's width are drawn at three quarters of it.
    gfx->scale(QUESTION_SCALE, QUESTION_SCALE);
    gfx->drawTextLayoutAt(0.0f, 0.0f, ALIGN_TOP, &questionLayout);
    gfx->popTransform();
    // The labels are drawn only when the common 30-point bold font exists.
    if (zFont* labelFont = gCommonResources ? gCommonResources->fontBold30 : nullptr) {
        gfx->setFont(labelFont);
        gfx->drawTextAt(zVec2f(yesPos.x, yesPos.y - LABEL_RAISE), ALIGN_CENTRE, yesLabel);
        gfx->drawTextAt(zVec2f(noPos.x, noPos.y - LABEL_RAISE), ALIGN_CENTRE, noLabel);
    }
    // Restores the blend mode, layer, colour and font that were changed above.
    gfx->popState();
}
