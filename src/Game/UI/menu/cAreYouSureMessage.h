#pragma once
// The yes/no message box: a question on the shared "MessageBox" scene, over
// greyed parents. "Yes" or "No" closes it; the parent's onSubMenuClosed then
// reads `answer` (and `question`, when it asked several) through its
// `subMenu`. Built on the shared menu set.

#include "Game/UI/menu/cSubMenu.h"
#include "gfx2d/zTextLayout.h"

class zFont;

class cAreYouSureMessage : public cSubMenu {
    Z_DECLARE_CLASS(cAreYouSureMessage)
public:
    static const zString DEFAULT_QUESTION;
    static const zRGBA TEXT_COLOUR;
    static constexpr float QUESTION_SCALE = 0.75f;
    // Labels sit this far above their buttons' centres.
    static constexpr float LABEL_RAISE = 2.0f;

    // An empty question asks the default one.
    cAreYouSureMessage(cBaseMenu* parent, const zString& question);

    void render(zGfx2D* gfx) override;
    // "Yes" and "No" answer and close; other actions do nothing.
    void onButton(const zString& action) override;

    // Screen positions of the question and the two labels.
    zVec2f questionPos;
    zVec2f yesPos;
    zVec2f noPos;
    bool answer = false;
    zString question;
    zString yesLabel;
    zString noLabel;
    zFont* questionFont = nullptr; // not owned
    zTextLayout questionLayout;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
