#pragma once
// What hiding zones and hiding areas share: an object counts as hidden while
// its offset from the hiding place lies in the bounds of the touching shape,
// and then its hit layer holds the hiding value; it drops back to 0 when the
// object moves out of the bounds or the contact ends.

#include <cstdint>

class cVorlashObject;
class zEventContact2;

enum class cHidingChange { NONE, HIDDEN, SHOWN };

// The hiding value an object inside gets.
constexpr int32_t HIDE_VALUE = 1;

// Applies one contact of the hiding place to the other object's hit layer.
cHidingChange applyHidingContact(cVorlashObject& place, const zEventContact2& event, int32_t hideValue);
