#pragma once
// "World Stats": two tables, world objects and components, one row per class
// ever seen with its active and total counts, recounted at every draw.

#include "gfx2d/debug/zDbgOverlay.h"

#include <cstdint>
#include <map>

class zClass;
class zWorld2;

class zWorld2DbgOverlay : public zDbgOverlay {
public:
    // Space between the two tables.
    static constexpr float TABLE_GAP = 4.0f;

    struct Counts {
        int32_t active = 0;
        int32_t total = 0;
    };
    using CountMap = std::map<const zClass*, Counts>;

    explicit zWorld2DbgOverlay(zWorld2* world) : m_world(world) {}
    float draw(zGfx2D& gfx, uint32_t flags) override;

    const CountMap& getObjectCounts() const { return m_objectCounts; }
    const CountMap& getComponentCounts() const { return m_componentCounts; }
    float getObjectsTableWidth() const { return m_objectsTableWidth; }
    float getComponentsTableWidth() const { return m_componentsTableWidth; }

private:
    enum Kind { KIND_OBJECTS, KIND_COMPONENTS };
    // Recounts the kind's map; rows are never removed.
    void count(Kind kind);
    float drawTable(zGfx2D& gfx, uint32_t flags, Kind kind);

    CountMap m_objectCounts;
    CountMap m_componentCounts;
    float m_objectsTableWidth = 0.0f;
    float m_componentsTableWidth = 0.0f;
    zWorld2* m_world;
};
