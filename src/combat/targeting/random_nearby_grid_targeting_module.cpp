/*
 * Picks random cells near a centre in three steps that share the two mutable buffers. BuildOffsets
 * lists the offsets, CollectCandidates turns them into cells that pass the filters, and
 * SelectRandomPositions draws from those. The order matters, as each step reads what the one
 * before it left in a buffer. Both lists are rebuilt on every query, so changed fields or a
 * changed map take effect at the next one.
 */
#include "combat/targeting/random_nearby_grid_targeting_module.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/data/record_reader.h"
#include "engine/util/random.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/pathfinding/grid_query.h"

std::optional<TargetingResult> RandomNearbyGridTargetingModule::FindTargets(
    const TargetingContext& context) const {
    engine::Transform* centreTransform = targeting::CentreOf(context, centre_);
    // The stricter lookup gives null for a grid entity that is not a character, which then ends
    // the query below.
    GridEntity* centre = centreMustBeCharacter_ ? targeting::CharacterOn(centreTransform)
                                                : targeting::GridEntityOn(centreTransform);
    if (!centre || !centre->thisGrid()) return std::nullopt;
    BuildOffsets();
    CollectCandidates(*centre, *centre->thisGrid());
    if (candidateBuffer.empty()) return std::nullopt;
    return targeting::PositionsOrNone(SelectRandomPositions());
}

void RandomNearbyGridTargetingModule::BuildOffsets() const {
    offsetBuffer.clear();
    const int r = std::max(1, searchRadius);
    for (int dx = -r; dx <= r; ++dx) {
        for (int dy = -r; dy <= r; ++dy) {
            // Cuts the square scan down to a diamond: for r = 2 it keeps 12 offsets, including (1,
            // 1) but not (2, 1).
            if ((dx == 0 && dy == 0) || std::abs(dx) + std::abs(dy) > r) continue;
            // Leaves just the axes, so r = 2 keeps 8 offsets.
            if (!includeDiagonal && dx != 0 && dy != 0) continue;
            offsetBuffer.push_back({dx, dy});
        }
    }
}

void RandomNearbyGridTargetingModule::CollectCandidates(const GridEntity& centre,
                                                        const Grid& centreCell) const {
    candidateBuffer.clear();
    for (engine::Int2 offset : offsetBuffer) {
        // In Local mode the offset is turned by the centre's facing, in World mode it is added as
        // it stands. Either lookup may find no cell.
        Grid* cell =
            targettingDirection == TargettingDirection::Local
                ? GridQuery::GetLocalDirectionalGrid(&centreCell, offset, centre.direction())
                : targeting::CellAt(centreCell.pos() + offset);
        if (!cell) continue;
        if (onlyWalkable && !cell->IsWalkable()) continue;
        // A cell that is merely reserved counts as taken, even with nobody standing on it.
        if (requireEmpty && (cell->gridEntity() || cell->reservedBy())) continue;
        candidateBuffer.push_back(cell);
    }
}

std::vector<engine::Vec3> RandomNearbyGridTargetingModule::SelectRandomPositions() const {
    std::vector<engine::Vec3> positions;
    const int count = static_cast<int>(candidateBuffer.size());
    // A pickCount below 1 yields an empty list, which FindTargets reports as no result.
    if (pickCount < 1 || count == 0) return positions;
    // Each draw is independent, so the result has exactly pickCount positions even when there are
    // fewer candidates.
    if (allowDuplicates) {
        for (int i = 0; i < pickCount; ++i)
            positions.push_back(
                candidateBuffer[static_cast<size_t>(engine::Random::Range(0, count))]
                    ->vector3Pos());
        return positions;
    }
    // Shuffles the whole buffer from the back; the upper bound i + 1 is exclusive, so an entry may
    // also stay in place. Reordering the buffer does no harm, because the next query refills it.
    for (int i = count - 1; i >= 1; --i)
        std::swap(candidateBuffer[static_cast<size_t>(i)],
                  candidateBuffer[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
    // Without repeats the candidates set the limit: a pickCount of 8 with 5 candidates gives 5
    // positions.
    const int taken = std::min(pickCount, count);
    for (int i = 0; i < taken; ++i)
        positions.push_back(candidateBuffer[static_cast<size_t>(i)]->vector3Pos());
    return positions;
}

void RandomNearbyGridTargetingModule::ReadFields(RecordReader& reader) {
    BaseTargetingModule::ReadFields(reader);
    reader.Read("searchRadius", searchRadius);
    reader.Read("pickCount", pickCount);
    reader.Read("includeDiagonal", includeDiagonal);
    reader.Read("allowDuplicates", allowDuplicates);
    reader.Read("onlyWalkable", onlyWalkable);
    reader.Read("requireEmpty", requireEmpty);
}
