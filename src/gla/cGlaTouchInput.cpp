/*
 * Keeps the one installed touch input in a file-static pointer; destroying the installed input
 * uninstalls it.
 */
#include "gla/cGlaTouchInput.h"

namespace {
cGlaTouchInput* s_input = nullptr;
}

cGlaTouchInput* cGlaTouchInput::getInstance() { return s_input; }

void cGlaTouchInput::install(cGlaTouchInput* input) { s_input = input; }

cGlaTouchInput::~cGlaTouchInput() {
    if (s_input == this)
        s_input = nullptr;
}
