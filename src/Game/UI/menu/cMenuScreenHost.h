#pragma once
// What a front-end screen asks of the front end that owns it: to hide every
// screen and show one, sliding in from a side. The front end implements it;
// screens hold it as their `frontEnd`.

#include <cstdint>

class cMenuScreenHost {
public:
    virtual ~cMenuScreenHost() = default;

    virtual void showScreen(int32_t screen, bool slideInFromLeft, bool slideInFromRight, int32_t value) = 0;
};
