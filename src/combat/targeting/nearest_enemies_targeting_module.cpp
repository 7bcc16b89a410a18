/*
 * Scans a square of cells around a character and returns entities rather than positions. Occupants
 * that pass the faction and hittable tests become candidates, which are sorted by distance,
 * optionally shuffled within ties, and then cut to maxTargets. The shuffle has to come after the
 * sort, because it finds ties as neighbouring entries, and before the cut, so that chance decides
 * which of the tied candidates are kept.
 */
#include "combat/targeting/nearest_enemies_targeting_module.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "combat/health/health_system.h"
#include "core/data/record_reader.h"
#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"

std::optional<TargetingResult> NearestEnemiesTargetingModule::FindTargets(
    const TargetingContext& context) const {
    GridEntity* centre = targeting::CharacterOn(targeting::CentreOf(context, centre_));
    if (!centre || !centre->thisGrid()) return std::nullopt;
    // A character without health has no side to be hostile to.
    const HealthSystem* centreHealth = centre->GetComponent<HealthSystem>();
    if (!centreHealth) return std::nullopt;

    const int r = std::max(minimumRange_, range);
    const engine::Int2 origin = centre->thisGrid()->pos();
    std::vector<Candidate> candidates;
    for (int dx = -r; dx <= r; ++dx) {
        for (int dy = -r; dy <= r; ++dy) {
            if (dx == 0 && dy == 0) continue;
            Grid* cell = targeting::CellAt(origin + engine::Int2{dx, dy});
            GridEntity* entity = cell ? cell->gridEntity() : nullptr;
            // The centre character can fill cells beyond its own origin, so skipping offset (0, 0)
            // is not enough to keep it out.
            if (!entity || entity == centre) continue;
            // A large character fills several cells; it is taken at its first one.
            if (std::any_of(candidates.begin(), candidates.end(),
                            [entity](const Candidate& c) { return c.Entity == entity; }))
                continue;
            const HealthSystem* health = entity->GetComponent<HealthSystem>();
            if (!health || health->GetFaction() == centreHealth->GetFaction() ||
                !health->IsHittable())
                continue;
            // The distance is that of the cell where the scan met the entity: offset (-2, 1) is
            // recorded as 3.
            candidates.push_back({entity, std::abs(dx) + std::abs(dy)});
        }
    }
    // Stability keeps ties in scan order, lowest dx first and then lowest dy, so the result is
    // repeatable when no shuffle follows.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.Distance < b.Distance; });
    if (shuffleOnSameDistance) ShuffleEqualDistance(candidates);

    // A negative maxTargets is raised to 0 before the cast; cast directly, it would wrap to a huge
    // size and let every candidate through.
    const size_t count = std::min(candidates.size(), static_cast<size_t>(std::max(0, maxTargets)));
    if (count == 0) return std::nullopt;
    std::vector<GridEntity*> targets;
    for (size_t i = 0; i < count; ++i)
        targets.push_back(candidates[i].Entity);
    return TargetingResult(std::move(targets));
}

void NearestEnemiesTargetingModule::ShuffleEqualDistance(std::vector<Candidate>& candidates) {
    size_t start = 0;
    while (start < candidates.size()) {
        size_t end = start + 1;
        while (end < candidates.size() && candidates[end].Distance == candidates[start].Distance)
            ++end;
        // A run of one has nothing to swap, so it draws no random number. Distances 1, 2, 2, 3
        // shuffle only the middle two.
        if (end - start >= 2) {
            for (size_t i = start; i < end; ++i) {
                int j = engine::Random::Range(static_cast<int>(i), static_cast<int>(end));
                std::swap(candidates[i], candidates[static_cast<size_t>(j)]);
            }
        }
        start = end;
    }
}

void NearestEnemiesTargetingModule::ReadFields(RecordReader& reader) {
    BaseTargetingModule::ReadFields(reader);
    reader.Read("range", range);
    reader.Read("maxTargets", maxTargets);
    reader.Read("shuffleOnSameDistance", shuffleOnSameDistance);
}
