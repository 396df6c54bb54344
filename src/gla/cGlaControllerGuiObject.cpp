/*
 * Shared base of the touch controls, plus the program-wide state they use: a map from touch index
 * to the control holding it, and the default click sounds. A control calls capture when a touch
 * goes down inside it and releaseCapture when the touch ends or the control is disabled or hidden.
 * sendAction posts a message to the root of the tree. The destructor erases every map entry that
 * still names the control.
 */
#include "gla/cGlaControllerGuiObject.h"

#include "audio/zAudioSystem.h"
#include "core/math/zRandom.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaTouchInput.h"

#include <map>

Z_DEFINE_CLASS(cGlaControllerGuiObject, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerGuiObject, nullptr);

namespace {

constexpr float kUiSoundVolume = 1.0f;
constexpr float kUiSoundPitch = 1.0f;

// Touch index to the control that holds it, for the whole program.
std::map<int32_t, cGlaControllerGuiObject*>& captureMap() {
    static std::map<int32_t, cGlaControllerGuiObject*> s_map;
    return s_map;
}

struct DefaultSounds {
    cGlaSoundList press;
    cGlaSoundList release;
    int32_t pressChannel = 0;
    int32_t releaseChannel = 0;
};

DefaultSounds& defaultSounds() {
    static DefaultSounds s_sounds;
    return s_sounds;
}

} // namespace

// Buttons and toggles copy these values in their constructors, so set them before scenes are made.
void setGuiDefaultSounds(const cGlaSoundList& pressSounds, const cGlaSoundList& releaseSounds, int32_t pressChannel,
                         int32_t releaseChannel) {
    DefaultSounds& sounds = defaultSounds();
    sounds.press = pressSounds;
    sounds.release = releaseSounds;
    sounds.pressChannel = pressChannel;
    sounds.releaseChannel = releaseChannel;
}

const cGlaSoundList& getGuiDefaultPressSounds() { return defaultSounds().press; }
const cGlaSoundList& getGuiDefaultReleaseSounds() { return defaultSounds().release; }
int32_t getGuiDefaultPressChannel() { return defaultSounds().pressChannel; }
int32_t getGuiDefaultReleaseChannel() { return defaultSounds().releaseChannel; }

cGlaControllerGuiObject::cGlaControllerGuiObject(cGlaController* parent, cGlaElementGameObj* element)
    : cGlaControllerElement(parent, element) {}

cGlaControllerGuiObject::~cGlaControllerGuiObject() {
    // A control that goes while it holds touches leaves no address behind
    // that a later control could be mistaken for.
    auto& map = captureMap();
    for (auto entry = map.begin(); entry != map.end();)
        entry = entry->second == this ? map.erase(entry) : std::next(entry);
}

void cGlaControllerGuiObject::handleMessage(const cGlaMessage& message) {
    if (message.type != GLA_MESSAGE_CANCEL_TOUCH)
        return;
    // The map entry stays until that touch is captured again.
    m_touchIndex = -1;
    m_pressed = false;
}

// Disabling erases the held touch's map entry, while m_touchIndex stays until the control's next
// press update.
void cGlaControllerGuiObject::setEnabled(bool enabled) {
    if (enabled == visible)
        return;
    visible = enabled;
    if (!enabled)
        releaseCapture();
}

void cGlaControllerGuiObject::setVisible(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (!shown)
        releaseCapture();
}

zVec2f cGlaControllerGuiObject::touchPosition(int32_t touch) const {
    const cGlaTouchInput* input = cGlaTouchInput::getInstance();
    // Without touch input, the root's origin is used.
    return toLocal(input ? zVec2f(input->getTouchPosition(touch)) : zVec2f());
}

bool cGlaControllerGuiObject::hitTest(const zVec2f& point) const {
    // Points on the edges count as inside.
    return hitMinX <= point.x && point.x <= hitMaxX && hitMinY <= point.y && point.y <= hitMaxY;
}

// With a hit rectangle from 0 to 100, x = 110 still counts; the grown edge is at 116.
bool cGlaControllerGuiObject::hitTestGrown(const zVec2f& point) const {
    return hitMinX - kReleaseMargin <= point.x && point.x <= hitMaxX + kReleaseMargin &&
           hitMinY - kReleaseMargin <= point.y && point.y <= hitMaxY + kReleaseMargin;
}

// Only frame 0 is read. The layer track replaces the layer-table offset the constructor set, and
// the rotation is negated as for other non-sprite kinds.
void cGlaControllerGuiObject::sampleElement() {
    const auto& element = static_cast<const cGlaElementGameObj&>(*getElement());
    visible = element.visibility.valueAt(0);
    const zVec2f position = element.position.valueAt(0);
    positionX = position.x;
    positionY = position.y;
    rotation = element.rotation.valueAt(0) * kGlaDegreesToRadians;
    layerOffset = (int32_t)element.layer.valueAt(0);
    const zVec2f scale = element.scaleTrack.valueAt(0);
    scaleX = scale.x;
    scaleY = scale.y;
}

// Erases the entry for m_touchIndex, whichever control it names.
void cGlaControllerGuiObject::releaseCapture() { captureMap().erase(m_touchIndex); }

// True if any control holds the touch, not only this one.
bool cGlaControllerGuiObject::hasCapture(int32_t touch) { return captureMap().count(touch) != 0; }

cGlaControllerGuiObject* cGlaControllerGuiObject::getCapture(int32_t touch) {
    const auto& map = captureMap();
    const auto entry = map.find(touch);
    return entry != map.end() ? entry->second : nullptr;
}

// Overwrites any entry another control holds for the same touch.
void cGlaControllerGuiObject::capture(int32_t touch) {
    captureMap()[touch] = this;
    m_touchIndex = touch;
    m_pressed = true;
}

void cGlaControllerGuiObject::playRandomSound(const cGlaSoundList& sounds, int32_t channel) {
    if (sounds.empty())
        return;
    // One sound is chosen from the list by randomInt modulo the list's size.
    zSound* sound = sounds[(size_t)randomInt() % sounds.size()];
    // A negative channel names no channel, so nothing plays.
    playUiSound((uint32_t)channel, sound, kUiSoundVolume, kUiSoundPitch, false);
}

// The message goes straight to the root's handleMessage and skips the controllers in between.
void cGlaControllerGuiObject::sendAction(const zString& name, cGlaControllerGuiObject* source, uint32_t value) {
    cGlaMessage message;
    message.type = GLA_MESSAGE_ACTION;
    message.action = name;
    message.source = source;
    message.value = value;
    findRoot()->handleMessage(message);
}
