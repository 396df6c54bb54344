#pragma once
// Wall tests: the pictures of the segment types written into the scratch
// start folder as "res/segments/<type>-0N.png" and "<type>-shadow0N.png"
// (each its own colour seed, so each loads as its own sprite), and path
// elements built in memory.

#include "game/Base/support/ResourceTestSupport.h"

#include "gla/cGlaElement.h"
#include "gla/cGlaProp.h"

#include <memory>
#include <string>
#include <vector>

namespace segmenttest {

// Picture heights are the piece length in pixels; widths set the thickness.
constexpr int32_t kPictureHeight = 64;
const char* const kStateNumbers[] = {"01", "02", "03", "04"};

inline std::string pictureName(const std::string& type, bool shadow, const std::string& number) {
    return "res/segments/" + type + (shadow ? "-shadow" : "-") + number + ".png";
}

// A path element at the position with the points, the smooth flag and the "Type".
inline std::unique_ptr<cGlaElementPath> pathElement(const std::vector<zVec2f>& points, uint32_t type,
                                                    bool smooth = false, const zVec2f& position = zVec2f(),
                                                    const zString& name = u"Wall") {
    std::unique_ptr<cGlaElementPath> path(new cGlaElementPath());
    path->setName(name);
    path->position.addKey(0, position);
    path->points = points;
    path->flag2 = smooth;
    std::unique_ptr<cGlaPropEnum> prop(new cGlaPropEnum());
    prop->setName(u"Type");
    prop->value = type;
    path->addProp(std::move(prop));
    return path;
}

class SegmentFixture : public resourcetest::ResourceFixture {
protected:
    // The eight pictures of the type, the width wide, except those named in missing
    // (as "-01.png" or "-shadow02.png").
    void writeSegmentPictures(const std::string& type, int32_t width, const std::vector<std::string>& missing = {}) {
        uint32_t seed = 1;
        for (bool shadow : {false, true})
            for (const char* number : kStateNumbers) {
                const std::string suffix = (shadow ? "-shadow" : "-") + std::string(number) + ".png";
                bool skip = false;
                for (const std::string& gone : missing)
                    skip = skip || gone == suffix;
                if (!skip)
                    writePicture(pictureName(type, shadow, number), width, kPictureHeight, seed);
                ++seed;
            }
    }
};

} // namespace segmenttest
