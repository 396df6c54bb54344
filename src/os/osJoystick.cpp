/*
 * Reads SDL game controllers as XInput-style pads and every other SDL joystick as a winmm-style
 * joystick, numbering each kind apart in the order SDL lists devices. Each entry point first makes
 * sure the subsystems are up, then findDevice turns a slot into an SDL device index, and the open
 * helpers reuse a device SDL already holds open before opening it. The readers refresh SDL's
 * device state before reading, and the small converters map SDL's signed axes, triggers and hat
 * onto the ranges the header gives.
 */
#include "os/osJoystick.h"
#include "os/osSdlSubsystems.h"

#include <SDL.h>

namespace os {

namespace {

// Number of winmm-style slots; joyGetNumDevs reports it whatever is attached, and the readers
// answer JOYERR_UNPLUGGED for empty slots.
constexpr uint32_t kJoystickSlots = 16;

// Checks first so that later calls skip the locked init; starting the controller subsystem also
// starts the joystick one.
bool ensureJoystickSubsystem() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return true;
    return initSdlSubsystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

// The n-th attached device of one kind, as an SDL device index, or -1.
int findDevice(uint32_t n, bool gameController) {
    // Refreshes SDL's device list so that devices attached since the last call are counted.
    SDL_JoystickUpdate();
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // Devices of the other kind are passed over. Example: devices [joystick, controller,
        // controller] with n = 1 and gameController true: index 1 takes n from 1 to 0, index 2
        // finds n == 0 and is returned.
        if ((SDL_IsGameController(i) == SDL_TRUE) != gameController)
            continue;
        if (n-- == 0)
            return i;
    }
    return -1;
}

SDL_GameController* openController(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
    // Reuses the controller SDL already has open for this device, so repeated reads do not open it
    // again.
    return controller ? controller : SDL_GameControllerOpen(deviceIndex);
}

SDL_Joystick* openJoystick(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    return joystick ? joystick : SDL_JoystickOpen(deviceIndex);
}

// -32768 has no positive counterpart in int16_t, so it becomes 32767 rather than overflowing.
int16_t flipAxis(int16_t v) { return v == -32768 ? 32767 : (int16_t)-v; }
// Negative values count as released; 32767 >> 7 gives 255, the full byte.
uint8_t triggerByte(int16_t v) { return v <= 0 ? 0 : (uint8_t)(v >> 7); }
// Shifts the signed range up: -32768 gives 0, 0 gives 32768, 32767 gives 65535.
uint32_t axisPosition(int16_t v) { return (uint32_t)((int32_t)v + 32768); }

// Hat directions as hundredths of a degree clockwise from up; any other hat value, centred
// included, reads as centred.
uint32_t povFromHat(uint8_t hat) {
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return JOY_POVCENTERED;
    }
}

} // namespace

bool loadPadService() {
    return ensureJoystickSubsystem();
}

uint32_t padGetState(uint32_t padIndex, PadState* state) {
    // Indexes past the pad count and a subsystem that will not start both read as not connected.
    if (padIndex >= (uint32_t)kPadCount || !ensureJoystickSubsystem())
        return ERROR_DEVICE_NOT_CONNECTED;
    int device = findDevice(padIndex, true);
    SDL_GameController* c = device < 0 ? nullptr : openController(device);
    if (!c)
        return ERROR_DEVICE_NOT_CONNECTED;
    // Refreshes controller state so the reads below see current buttons and axes.
    SDL_GameControllerUpdate();

    static const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } kButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_DPAD_UP}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_DPAD_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, PAD_START}, {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_LEFT_THUMB}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, PAD_A}, {SDL_CONTROLLER_BUTTON_B, PAD_B},
        {SDL_CONTROLLER_BUTTON_X, PAD_X}, {SDL_CONTROLLER_BUTTON_Y, PAD_Y},
    };
    state->buttons = 0;
    for (const auto& b : kButtons)
        if (SDL_GameControllerGetButton(c, b.button))
            state->buttons |= b.bit;
    state->leftTrigger = triggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state->rightTrigger = triggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state->thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    // SDL's Y axes grow downward; flipping gives the header's up-positive sticks.
    state->thumbLY = flipAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    state->thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    state->thumbRY = flipAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    return ERROR_SUCCESS;
}

uint32_t joyGetNumDevs() {
    return ensureJoystickSubsystem() ? kJoystickSlots : 0;
}

// The joystick in a slot; the error to answer when there is none.
static SDL_Joystick* joystickInSlot(uint32_t deviceIndex, uint32_t* error) {
    // A slot out of range, or no subsystem, is a parameter error; a valid slot with no device
    // behind it is unplugged.
    if (deviceIndex >= kJoystickSlots || !ensureJoystickSubsystem()) {
        *error = JOYERR_PARMS;
        return nullptr;
    }
    int device = findDevice(deviceIndex, false);
    SDL_Joystick* j = device < 0 ? nullptr : openJoystick(device);
    *error = j ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
    return j;
}

uint32_t joyGetDevCaps(uint32_t deviceIndex, JoyCaps* caps) {
    uint32_t error;
    SDL_Joystick* j = joystickInSlot(deviceIndex, &error);
    if (!j)
        return error;
    *caps = JoyCaps{};
    // Minimums stay 0 from the reset above; maximums match the 0..65535 range axisPosition gives.
    caps->xMax = caps->yMax = caps->zMax = caps->rMax = caps->uMax = caps->vMax = 65535;
    caps->numAxes = (uint32_t)SDL_JoystickNumAxes(j);
    caps->numButtons = (uint32_t)SDL_JoystickNumButtons(j);
    return JOYERR_NOERROR;
}

uint32_t joyGetPosEx(uint32_t deviceIndex, JoyPosition* position) {
    uint32_t error;
    SDL_Joystick* j = joystickInSlot(deviceIndex, &error);
    if (!j)
        return error;
    uint32_t* axes[6] = {&position->x, &position->y, &position->z, &position->r, &position->u, &position->v};
    int axisCount = SDL_JoystickNumAxes(j);
    for (int i = 0; i < 6; ++i)
        *axes[i] = i < axisCount ? axisPosition(SDL_JoystickGetAxis(j, i)) : 32768;
    position->buttons = 0;
    int buttonCount = SDL_JoystickNumButtons(j);
    // The mask has 32 bits, so buttons past the 32nd are not reported.
    for (int i = 0; i < buttonCount && i < 32; ++i)
        if (SDL_JoystickGetButton(j, i))
            position->buttons |= 1u << i;
    // Only the first hat is read.
    position->pov = SDL_JoystickNumHats(j) > 0 ? povFromHat(SDL_JoystickGetHat(j, 0)) : JOY_POVCENTERED;
    return JOYERR_NOERROR;
}

} // namespace os
