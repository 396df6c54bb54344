/*
 * Defines the current stick-image record and fills a record's three sprites through a loader.
 */
#include "Game/UI/hud/cStickImages.h"

#include "Game/Base/resources/cResourceLoader.h"

const cStickImages* gStickImages = nullptr;

void cStickImages::load(cResourceLoader& loader) {
    ring = loader.sprite(RING_IMAGE);
    driveKnob = loader.sprite(DRIVE_IMAGE);
    fireKnob = loader.sprite(FIRE_IMAGE);
}
