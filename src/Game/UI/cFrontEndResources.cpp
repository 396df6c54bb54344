/*
 * The current front-end resource record; it stays empty until the front end sets it.
 */
#include "Game/UI/cFrontEndResources.h"

cFrontEndResources* gFrontEndResources = nullptr;
