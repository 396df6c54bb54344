#pragma once
// Object definition scenes for game-object tests, built in memory: one state
// whose zones and markers carry the templates the game reads, with points,
// positions, sizes and "WeakPoint" marks.

#include "gla/support/GlaSceneBuilder.h"

#include "gla/cGlaProp.h"

#include <map>
#include <memory>
#include <vector>

namespace gametest {

class DefinitionBuilder {
public:
    explicit DefinitionBuilder(const zString& templateName = u"Vehicle - Def") {
        scene = scenes.addScene(u"Definition");
        scene->glaTemplate = templateNamed(templateName);
        state = glatest::SceneBuilder::addState(*scene, u"State", 1);
    }

    // One template record per name, owned by the set.
    cGlaTemplate* templateNamed(const zString& name) {
        cGlaTemplate*& made = m_templates[name];
        if (!made) {
            std::unique_ptr<cGlaTemplate> record(new cGlaTemplate());
            record->name = name;
            record->nameHash = hashName(name);
            made = scenes.set.addTemplate(std::move(record));
        }
        return made;
    }

    // A zone at the position with its outline's convex flag and triangles.
    cGlaElementZone* addZone(const zString& templateName, const std::vector<zVec2f>& points,
                             const zVec2f& position = zVec2f(), uint32_t weakPoint = 0) {
        std::unique_ptr<cGlaElementZone> zone(new cGlaElementZone());
        zone->setName(u"Zone");
        zone->glaTemplate = templateNamed(templateName);
        zone->position.addKey(0, position);
        zone->points = points;
        zone->computeShape();
        markWeakPoint(*zone, weakPoint);
        return static_cast<cGlaElementZone*>(state->addOther(std::move(zone)));
    }
    // A marker whose size track's x is the radius.
    cGlaElementMarker* addMarker(const zString& templateName, const zVec2f& position, float radius,
                                 uint32_t weakPoint = 0) {
        std::unique_ptr<cGlaElementMarker> marker(new cGlaElementMarker());
        marker->setName(u"Marker");
        marker->glaTemplate = templateNamed(templateName);
        marker->position.addKey(0, position);
        marker->scaleTrack.addKey(0, zVec2f(radius, radius * 3.0f));
        markWeakPoint(*marker, weakPoint);
        return static_cast<cGlaElementMarker*>(state->addOther(std::move(marker)));
    }

    static std::vector<zVec2f> square(float half) {
        return {zVec2f(-half, -half), zVec2f(half, -half), zVec2f(half, half), zVec2f(-half, half)};
    }

    glatest::SceneBuilder scenes;
    cGlaScene* scene = nullptr;
    cGlaSceneState* state = nullptr;

private:
    static void markWeakPoint(cGlaElement& element, uint32_t weakPoint) {
        if (weakPoint == 0)
            return;
        std::unique_ptr<cGlaPropEnum> prop(new cGlaPropEnum());
        prop->setName(u"WeakPoint");
        prop->value = weakPoint;
        element.addProp(std::move(prop));
    }

    std::map<zString, cGlaTemplate*> m_templates;
};

} // namespace gametest
