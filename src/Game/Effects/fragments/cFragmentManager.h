#pragma once
// The level's debris maker: breaks the picture of a destroyed vehicle,
// vehicle part, building part or prop into flying pieces along the zones of
// the "Fragments" state the object picked. Each state is cut once per level
// and kept; at most MAX_LIVE_PIECES pieces fly at a time, and only every
// other piece of an object is thrown. The level loader makes one per level
// and adds it to the level's layer; while it lives it is gFragmentManager.

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/fragments/cFragmentPiece.h"
#include "core/math/zMathUtil.h"

#include <map>

class cGlaSceneState;

class cFragmentManager : public cVorlashObject {
    Z_DECLARE_CLASS(cFragmentManager)
public:
    static constexpr int32_t MAX_LIVE_PIECES = 20;
    // Share of the destroy direction in a piece's launch velocity, and of its
    // outward direction.
    static constexpr float DIRECTION_SHARE = 5.0f;
    static constexpr float OUTWARD_SHARE = 5.0f;
    // Spin in radians per second per unit of the cross product.
    static constexpr float SPIN_SCALE = 4.0f * Z_PI;
    // The launch speed factor lies between these.
    static constexpr float MIN_SPEED_FACTOR = 0.5f;
    static constexpr float SPEED_FACTOR_SPREAD = 0.5f;

    cFragmentManager();
    // Frees the cached pieces; pieces still flying go with their layer.
    ~cFragmentManager() override;

    // Throws the debris of the destroyed object from its layer; nothing
    // while the display settings ask for no debris, without a state or
    // outside a layer.
    void createFragments(cVorlashObject* object, const cGlaSceneState* state, const zVec2f& direction);

    // A piece's life ended.
    void releasePiece();

    int32_t getLiveCount() const { return m_liveCount; }
    int32_t getCap() const { return m_cap; }
    // The pieces cut from the state, or null when it was never cut.
    const cFragmentPieceList* findCut(const cGlaSceneState* state) const;
    size_t getCutCount() const { return m_cache.size(); }

private:
    const cFragmentPieceList& piecesOf(const cGlaSceneState& state);
    void launch(cVorlashObject& object, const cFragmentPiece& piece, const zVec2f& direction);

    std::map<const cGlaSceneState*, cFragmentPieceList> m_cache;
    int32_t m_liveCount = 0;
    int32_t m_cap = MAX_LIVE_PIECES;
};

// The current level's manager, or none outside a level.
extern cFragmentManager* gFragmentManager;
