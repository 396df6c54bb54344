/*
 * Registers two baddy makers, one for the vehicle template and one for the train template. Each
 * maker builds its object from the definition, position and angle and sets the team before
 * returning it. Each is returned as a cVorlashObject pointer, so both lambdas have the same return
 * type.
 */
#include "Game/Units/cVehicleMakers.h"

#include "Game/Base/cBaddyFactory.h"
#include "Game/Units/cTrain.h"

void installVehicleMakers() {
    installBaddyMaker(BADDY_TEMPLATE_VEHICLE,
                      [](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                          auto* vehicle = new cVehicleTD(definition, position, angle);
                          vehicle->setTeam(team);
                          // Without the cast, the lambda would return cVehicleTD* rather than the
                          // base pointer.
                          return static_cast<cVorlashObject*>(vehicle);
                      });
    installBaddyMaker(BADDY_TEMPLATE_TRAIN,
                      [](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                          auto* car = new cTrain(definition, position, angle);
                          car->setTeam(team);
                          return static_cast<cVorlashObject*>(car);
                      });
}
