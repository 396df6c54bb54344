#pragma once
// One car of a train: a vehicle whose kinematic body the train controller
// places along the rails, one thirtieth of a second ahead, instead of
// pushing it with forces. A mover component that takes the car over clears
// railMovement, and the car's velocities are then left to it.

#include "Game/Units/vehicles/cVehicleTD.h"

class cTrain : public cVehicleTD {
    Z_DECLARE_CLASS(cTrain)
public:
    // A train rams hard and cannot be rammed, whatever its "Mass".
    static constexpr float TRAIN_RAM_POWER = 10.0f;
    static constexpr int32_t TRAIN_SIZE_CLASS = 0;
    // Rail offsets are where the car must be this many steps per second from now.
    static constexpr float RAIL_STEPS_PER_SECOND = 30.0f;

    // From an object definition.
    cTrain(cGlaScene* definition, const zVec2f& position, float angle);
    // From a placed element naming its definition in "Scene"; silently inert without one.
    explicit cTrain(cGlaElement& element);

    void setRailTarget(const zVec2f& point, float heading);
    void stopOnRails();
    void updateMovement() override;

    // Components added to the car: a mover takes the rails over.
    void addComponent(zComponent* component) override;

    zVec2f railOffset;
    int32_t behaviour = 0;
    bool railMovement = true;

private:
    void becomeTrain();
    // Dampings off and the train controller, once the definition is read.
    void finishBody();
};
