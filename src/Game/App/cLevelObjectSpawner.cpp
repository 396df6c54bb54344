/*
 * Turns one placed game object of a level scene into world objects, chosen by its template name.
 * spawnLevelObjects walks the ordered kSpawnRows table and takes the first row whose prefix, exact
 * or case-insensitive text matches. That row's maker gets a Spawn bundle of layer, element and
 * template name; a name no row matches is logged and nothing is added. Pickup elements turn their
 * subtype into one or two pickups through pickupPlacementsFor, and animal elements need a
 * definition scene from the level resources' objects set.
 */
#include "Game/App/cLevelObjectSpawner.h"

#include "Game/App/cLevelBuildParts.h"
#include "Game/App/cUnitSpawning.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/projectiles/cMine.h"
#include "Game/Level/cHidingArea.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cObjective.h"
#include "Game/Level/cObjectiveFactory.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cPropObject.h"
#include "Game/Units/animals/cBird.h"
#include "Game/Units/animals/cFlightlessBirdController.h"
#include "Game/Units/animals/cFlyingBirdController.h"
#include "Game/Units/animals/cGrazingAnimalController.h"
#include "Game/Units/artillery/cArtilleryWatchtower.h"
#include "Game/Units/cElementPlacement.h"
#include "Game/Units/pickups/cDropZone.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/vehicles/cRollingBomb.h"
#include "core/math/zMathUtil.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "scripting/zScriptComponent.h"
#include "world2D/zWorld2Layer.h"

namespace {

const zString kScriptProperty = u"Script";

// What a row's maker works with.
struct Spawn {
    // All three fields are references, so a Spawn is usable only during the spawnLevelObjects call
    // that builds it; templateName refers to that call's local string.
    zWorld2Layer& layer;
    cGlaElementGameObj& element;
    const zString& templateName;
};

void addScript(const Spawn& spawn, zWorld2Obj& object) {
    // Only elements with a script under the "Script" property get a script component.
    if (zScript* script = spawn.element.getScriptProp(kScriptProperty))
        object.addComponent(new zScriptComponent(script));
}

void spawnVehicle(const Spawn& spawn) { spawnPlacedVehicle(spawn.layer, spawn.element); }
void spawnPlayer(const Spawn& spawn) { spawnPlayerTank(spawn.layer, spawn.element); }
void spawnEnemy(const Spawn& spawn) { spawnPlacedEnemy(spawn.layer, spawn.element); }

void spawnBuilding(const Spawn& spawn) {
    auto* building = new cBuildingBit(spawn.element);
    building->placedByLevel = true;
    spawn.layer.addObject(building);
}

// A plain "Prop" gets its script from the factory; "Prop - " kinds get none.
void spawnScriptedProp(const Spawn& spawn) {
    auto* prop = new cPropObject(spawn.element);
    addScript(spawn, *prop);
    spawn.layer.addObject(prop);
}

void spawnProp(const Spawn& spawn) { spawn.layer.addObject(new cPropObject(spawn.element)); }

void spawnWatchtower(const Spawn& spawn) { spawn.layer.addObject(new cArtilleryWatchtower(spawn.element)); }

const zString kPickupPrefix = u"Pickup - ";
const zString kMiscPrefix = u"Misc - ";
const zString kAirstrikePrefix = u"Airstrike";
// After "Airstrike" and one blank.
constexpr size_t kAirstrikePlaneStart = 10;

void spawnPickups(const Spawn& spawn) {
    // The subtype is the template name after "Pickup - ": "Pickup - Intel" gives "Intel".
    const std::vector<cPickupPlacement> placements =
        pickupPlacementsFor(spawn.templateName.substr(kPickupPrefix.size()));
    const zVec2f position = spawn.element.position.valueAt(0);
    for (const cPickupPlacement& placement : placements) {
        auto* pickup = new cPickup(placement.type);
        // A layer holds a name once: a pair's second pickup stays unnamed.
        if (&placement == &placements.front())
            pickup->setName(spawn.element.getName());
        // Each pickup sits at the element's position plus its placement's offset, at angle 0.
        pickup->setTransform(position + placement.offset, 0.0f);
        spawn.layer.addObject(pickup);
    }
}

// Animals need their definition scene; a missing one skips the element.
template <typename Animal, typename Controller>
void spawnAnimal(const Spawn& spawn, const zString& kind, int32_t animalKind) {
    // The definition scene is looked up by the kind text, for example "Sheep", in the objects set.
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    cGlaScene* definition = definitions ? definitions->findScene(kind) : nullptr;
    if (!definition) {
        logPrintf(u"Unable to find definition [%s] for object [%s]", kind.c_str(), spawn.element.getName().c_str());
        return;
    }
    auto* animal = new Animal(definition);
    animal->addComponent(new Controller());
    animal->setName(spawn.element.getName());
    // Degrees are negated and converted as for decorations: a rotation of 180 gives -π.
    animal->setTransform(elementPosition(spawn.element), -elementRotation(spawn.element) * Z_DEGREES_TO_RADIANS);
    animal->setTeam(cVorlashObject::TEAM_ENEMY);
    animal->animalKind = animalKind;
    spawn.layer.addObject(animal);
}

// At the element's position and heading.
void spawnRollingBomb(const Spawn& spawn) {
    auto* ball = new cRollingBomb();
    ball->setTransform(elementPosition(spawn.element), -elementRotation(spawn.element) * Z_DEGREES_TO_RADIANS);
    spawn.layer.addObject(ball);
}

void spawnMine(const Spawn& spawn) { spawn.layer.addObject(new cMine(spawn.element)); }
void spawnClusterMine(const Spawn& spawn) { spawn.layer.addObject(new cClusterMine(spawn.element)); }

void spawnMisc(const Spawn& spawn) {
    // Kinds other than the four below spawn nothing and are not logged.
    const zString kind = spawn.templateName.substr(kMiscPrefix.size());
    if (kind == u"Bird")
        spawnAnimal<cBird, cFlyingBirdController>(spawn, kind, cAnimal::KIND_FLYING_BIRD);
    else if (kind == u"Sheep")
        spawnAnimal<cAnimal, cGrazingAnimalController>(spawn, kind, cAnimal::KIND_SHEEP);
    else if (kind == u"Bird Flightless")
        spawnAnimal<cBird, cFlightlessBirdController>(spawn, kind, cAnimal::KIND_FLIGHTLESS_BIRD);
    else if (kind == u"Ball")
        spawnRollingBomb(spawn);
}

void spawnObjective(const Spawn& spawn) { spawn.layer.addObject(createObjective(spawn.element)); }

void spawnScriptObject(const Spawn& spawn) {
    auto* object = new cVorlashObject();
    object->setPosition(spawn.element.position.valueAt(0));
    // The scene's rotation as it is written, unconverted.
    object->setAngle(spawn.element.rotation.valueAt(0));
    object->setName(spawn.element.getName());
    addScript(spawn, *object);
    spawn.layer.addObject(object);
}

void spawnConvoy(const Spawn& spawn) { spawn.layer.addObject(new cConvoyManager(spawn.element)); }
void spawnHidingArea(const Spawn& spawn) { spawn.layer.addObject(new cHidingArea(spawn.element)); }
void spawnLevelEnd(const Spawn& spawn) { spawn.layer.addObject(new cLevelEndZone(spawn.element)); }

void spawnDropZone(const Spawn& spawn) {
    // The number of supplies comes from the element's "SuppliesToDrop" integer property.
    auto* marker = new cDropZone(spawn.element.getIntProp(u"SuppliesToDrop"));
    marker->setPosition(spawn.element.position.valueAt(0));
    spawn.layer.addObject(marker);
}

// Used by rows that must match ahead of a broader prefix, or by templates that are placed but
// build nothing here.
void spawnNothing(const Spawn&) {}

enum class Match { PREFIX, EXACT, EXACT_IGNORING_CASE };

struct SpawnRow {
    Match match;
    const char16_t* text;
    void (*spawn)(const Spawn& spawn);
};

// The first match wins, so order matters: "Baddy - Spawner" must come before "Baddy - " and "Mine
// Cluster" before "Mine", or the broader prefix would take them.
const SpawnRow kSpawnRows[] = {
    {Match::PREFIX, u"Vehicle", spawnVehicle},
    {Match::PREFIX, u"Building", spawnBuilding},
    {Match::EXACT, PLAYER_START_TEMPLATE, spawnPlayer},
    {Match::PREFIX, u"Baddy - Spawner", spawnNothing},
    {Match::PREFIX, u"Baddy - ", spawnEnemy},
    {Match::PREFIX, u"Goody - ", spawnNothing},
    {Match::PREFIX, u"Pickup - ", spawnPickups},
    {Match::PREFIX, u"Misc - ", spawnMisc},
    {Match::PREFIX, u"Hiding Area", spawnHidingArea},
    {Match::EXACT, u"Prop", spawnScriptedProp},
    {Match::PREFIX, u"Prop - ", spawnProp},
    {Match::PREFIX, u"Supply Drop", spawnDropZone},
    {Match::PREFIX, u"Artillery Watchtower", spawnWatchtower},
    {Match::EXACT_IGNORING_CASE, u"Objective", spawnObjective},
    {Match::PREFIX, cLevelEndZone::TEMPLATE_PREFIX, spawnLevelEnd},
    {Match::PREFIX, u"Convoy", spawnConvoy},
    {Match::PREFIX, u"Mine Cluster", spawnClusterMine},
    {Match::PREFIX, u"Mine", spawnMine},
    {Match::PREFIX, u"Script", spawnScriptObject},
};

// A prefix row matches any name starting with its text; exact rows match only the whole name.
bool matches(const SpawnRow& row, const zString& templateName) {
    switch (row.match) {
    case Match::PREFIX:
        return startsWith(templateName, row.text);
    case Match::EXACT:
        return templateName == row.text;
    case Match::EXACT_IGNORING_CASE:
        return compareNoCase(templateName, row.text) == 0;
    }
    // Reached only for a Match value outside the three cases.
    return false;
}

} // namespace

std::vector<cPickupPlacement> pickupPlacementsFor(const zString& subtype) {
    // The offset for placements at the element's own position; only the armour boost below uses
    // another one.
    const zVec2f here;
    if (subtype == u"Intel")
        return {{PICKUP_INTEL, here}};
    if (subtype == u"Invincibility")
        return {{PICKUP_INVINCIBILITY, here}};
    // Any subtype starting with "Weapon", and exactly "Bomb", give an extra bomb; "Bomb2" fails
    // both tests and reaches the next check.
    if (startsWith(subtype, u"Weapon") || subtype == u"Bomb")
        return {{PICKUP_EXTRA_BOMB, here}};
    if (subtype == u"Bomb2")
        return {{PICKUP_EXTRA_BUNKER_BUSTER, here}};
    if (subtype == u"Health Full")
        return {{PICKUP_FULL_HEALTH, here}};
    if (startsWith(subtype, kAirstrikePrefix)) {
        // "Airstrike Lancaster" gives the plane "Lancaster" and an air strike. Plain "Airstrike"
        // has 9 characters, not more than 10, so the plane is empty and no pickup is made.
        const zString plane = subtype.size() > kAirstrikePlaneStart ? subtype.substr(kAirstrikePlaneStart) : zString();
        if (startsWith(plane, u"Lancaster"))
            return {{PICKUP_AIR_STRIKE, here}};
        return {};
    }
    if (startsWith(subtype, u"Supply Drop"))
        return {{PICKUP_SUPPLY_DROP, here}};
    if (startsWith(subtype, u"Cannon Boost"))
        return {{PICKUP_CANNON_BOOST, here}, {PICKUP_ARMOUR_BOOST, zVec2f(1.0f, 0.0f)}};
    if (startsWith(subtype, u"Speed Boost"))
        return {{PICKUP_SPEED_BOOST, here}};
    if (startsWith(subtype, u"Multi Boost"))
        return {{PICKUP_MULTI_BOOST, here}};
    // A level's reward on the way: a gold bar lying where it is placed.
    if (subtype == u"Big Gold")
        return {{PICKUP_BIG_GOLD, here}};
    // Any other subtype falls back to a full-health pickup.
    return {{PICKUP_FULL_HEALTH, here}};
}

void spawnLevelObjects(zWorld2Layer& layer, cGlaElementGameObj& element) {
    const zString templateName = element.glaTemplate ? element.glaTemplate->name : zString();
    const Spawn spawn{layer, element, templateName};
    for (const SpawnRow& row : kSpawnRows) {
        if (!matches(row, templateName))
            continue;
        row.spawn(spawn);
        // Only the first matching row runs, so no element spawns through two rows.
        return;
    }
    // The log names both the element and its template, so an unsupported template can be found in
    // the scene.
    logPrintf(u"Unknown game object [%s] of type [%s]", element.getName().c_str(), templateName.c_str());
}
