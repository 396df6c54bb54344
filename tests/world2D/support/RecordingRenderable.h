#pragma once
// A renderable of a given local rectangle that draws nothing and writes its
// name and the batcher's transform into a shared record when rendered.

#include "core/math/zTransform2f.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zRenderable2.h"

#include <string>
#include <vector>

namespace worldtest {

struct RenderRecord {
    std::vector<std::string> names;
    std::vector<zTransform2f> transforms;
};

class RecordingRenderable : public zRenderable2 {
public:
    RecordingRenderable(const char* name, RenderRecord* record, const zAABB2f& rect) : m_name(name), m_record(record) {
        setLocalRect(rect);
    }
    void render(zGfx2D* gfx) override {
        m_record->names.push_back(m_name);
        m_record->transforms.push_back(gfx->getTransform());
    }

private:
    std::string m_name;
    RenderRecord* m_record;
};

} // namespace worldtest
