/*
 * Defines the host interface's virtual destructor once, out of line.
 */
#include "debug/zDbgScreenHost.h"

zDbgScreenHost::~zDbgScreenHost() = default;
