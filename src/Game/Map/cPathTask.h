#pragma once
// One request for a grid path and its answer, held by value by a path
// follower (a vehicle driver or a soldier's walker). The map control answers
// it: at once with no path when the two points lie 40 world units or more
// apart, else on a later update after queueing it. A task is idle (neither
// flag), pending (queued) or done (answered, with or without a path).

#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <vector>

class cPathTask : public zObject {
    Z_DECLARE_CLASS(cPathTask)
public:
    cPathTask() = default;

    void setStart(const zVec2f& point) { m_start = point; }
    void setEnd(const zVec2f& point) { m_end = point; }
    const zVec2f& getStart() const { return m_start; }
    const zVec2f& getEnd() const { return m_end; }

    // The centres of the grid cells from the first after the start to the end.
    std::vector<zVec2f>& getPath() { return m_path; }
    const std::vector<zVec2f>& getPath() const { return m_path; }
    bool hasPath() const { return !m_path.empty(); }

    bool isDone() const { return m_done; }
    bool isPending() const { return m_pending; }
    void setDone(bool done) { m_done = done; }
    void setPending(bool pending) { m_pending = pending; }
    // Back to idle; the path is kept.
    void clearFlags() {
        m_done = false;
        m_pending = false;
    }

    // The path's last point; the end point while there is no path.
    zVec2f getLastPoint() const;
    // The point to steer at from a position: the nearest segment of the path
    // (the earlier one on a tie), then the point at the same parameter two
    // segments on, else the last point. The position itself without a path.
    zVec2f lookAhead(const zVec2f& position) const;

    // Neither set nor read by the followers or the map control.
    const zWeakRef& getReference() const { return m_reference; }

private:
    // Segments between the nearest one and the steering point.
    static constexpr size_t LOOK_AHEAD_SEGMENTS = 2;

    zWeakRef m_reference;
    zVec2f m_start;
    zVec2f m_end;
    std::vector<zVec2f> m_path;
    bool m_done = false;
    bool m_pending = false;
};
