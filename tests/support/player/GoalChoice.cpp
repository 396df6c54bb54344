/*
 * Picks the test player's next goal by trying the kinds of place in a fixed order and taking the
 * first kind that has any candidate. Each kind is searched with Nearest, which keeps the closest
 * point seen from here. nearestOf applies it to a plain list of points. nearestTarget applies it
 * to the targets of one kind (optional or not), putting the bomb pickup in place of a gun-proof
 * target while no bomb is held.
 */
#include "GoalChoice.h"

#include <limits>

namespace testplayer {

namespace {

// The nearest of the points considered.
class Nearest {
public:
    explicit Nearest(const zVec2f& from) : m_from(from) {}
    // Whether the point is the nearest so far.
    bool consider(const zVec2f& point) {
        // Only a strictly smaller distance replaces the best, so on a tie the earlier point is
        // kept.
        const float d = (m_from - point).length();
        if (d >= m_distance)
            return false;
        m_distance = d;
        m_point = point;
        return true;
    }
    // True once any point at a finite distance has been considered, since every such distance is
    // below the starting maximum.
    bool found() const { return m_distance < std::numeric_limits<float>::max(); }
    const zVec2f& point() const { return m_point; }

private:
    zVec2f m_from;
    zVec2f m_point;
    float m_distance = std::numeric_limits<float>::max();
};

bool nearestOf(const zVec2f& here, const std::vector<zVec2f>& points, Goal::Kind kind, Goal& goal) {
    Nearest nearest(here);
    for (const zVec2f& point : points)
        nearest.consider(point);
    if (!nearest.found())
        return false;
    // The goal is written only on success, so a failed search leaves the caller's goal untouched.
    goal = Goal{kind, nearest.point(), nullptr};
    return true;
}

bool nearestTarget(const zVec2f& here, const GoalOptions& options, bool optional, Goal& goal) {
    Nearest nearest(here);
    for (const GoalTarget& target : options.targets) {
        if (target.optional != optional)
            continue;
        // Without a bomb in hand, a gun-proof target lets the bomb pickup compete in its place:
        // with the pickup 5 away and an ordinary target 8 away, the goal becomes BOMB_PICKUP.
        if (!target.gunProof || options.bombInHand) {
            // The goal is overwritten only when this candidate is the new nearest, so the last
            // write is the overall nearest.
            if (nearest.consider(target.at))
                goal = Goal{Goal::Kind::TARGET, target.at, target.object};
        } else if (options.bombPickup && nearest.consider(options.bombPickupAt)) {
            goal = Goal{Goal::Kind::BOMB_PICKUP, options.bombPickupAt, nullptr};
        }
    }
    return nearest.found();
}

} // namespace

Goal chooseGoal(const zVec2f& here, const GoalOptions& options) {
    Goal goal{Goal::Kind::STAY, here, nullptr};
    // With an exit open, any listed intel comes before the exit: intel 40 away still wins over an
    // exit 10 away.
    if (!options.openExits.empty() && nearestOf(here, options.intel, Goal::Kind::INTEL, goal))
        return goal;
    // Short-circuit order is the priority order: the first search that finds a point has already
    // written the goal and stops the rest.
    if (nearestOf(here, options.openExits, Goal::Kind::EXIT, goal) ||
        nearestOf(here, options.pickups, Goal::Kind::PICKUP, goal) || nearestTarget(here, options, true, goal) ||
        nearestOf(here, options.intel, Goal::Kind::INTEL, goal) || nearestTarget(here, options, false, goal) ||
        nearestOf(here, options.zones, Goal::Kind::ZONE, goal))
        return goal;
    return Goal{Goal::Kind::STAY, here, nullptr};
}

} // namespace testplayer
