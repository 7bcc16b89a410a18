/*
 * Turns the class names that content uses for targeting modules into module objects. One constant
 * table pairs each name with a function that makes the class. MakeTargetingModule searches the
 * table and calls the function it finds, and TargetingModuleKinds lists the names from the same
 * table, so what can be made and what messages offer cannot drift apart. Nothing here changes at
 * run time, so no registration call has to come first.
 */
#include "combat/targeting/targeting_module_kinds.h"

#include <array>
#include <utility>

#include "combat/targeting/adjacent_grid_targeting_module.h"
#include "combat/targeting/cross_grid_targeting_module.h"
#include "combat/targeting/in_direction_targeting_module.h"
#include "combat/targeting/nearest_enemies_targeting_module.h"
#include "combat/targeting/offset_grid_targeting_module.h"
#include "combat/targeting/random_nearby_grid_targeting_module.h"
#include "combat/targeting/self_targeting_module.h"
#include "combat/targeting/shotgun_spread_targeting_module.h"
#include "combat/targeting/side_targeting_module.h"

namespace {

using Make = std::shared_ptr<BaseTargetingModule> (*)();

// Gives each module class a plain function of one signature. The classes share no constructor
// type, but every instance of this template converts to the same Make pointer, so one table can
// hold them all.
template <class T>
std::shared_ptr<BaseTargetingModule> MakeOne() {
    // The shared_ptr to T converts to one of the base on return; its control block still remembers
    // T and destroys the object as a T.
    return std::make_shared<T>();
}

// Each row's text has to match what content files write, so renaming a class and its row also
// means changing the content. A module class without a row can't be made by name, even if its
// header is included above. The array's size is deduced from the rows, so adding one needs no
// count changed.
constexpr std::array kKinds = {
    std::pair<std::string_view, Make>{"CasterAdjacentGridTargetingModule",
                                      MakeOne<CasterAdjacentGridTargetingModule>},
    std::pair<std::string_view, Make>{"TargetAdjacentGridTargetingModule",
                                      MakeOne<TargetAdjacentGridTargetingModule>},
    std::pair<std::string_view, Make>{"CasterCrossGridTargetingModule",
                                      MakeOne<CasterCrossGridTargetingModule>},
    std::pair<std::string_view, Make>{"TargetCrossGridTargetingModule",
                                      MakeOne<TargetCrossGridTargetingModule>},
    std::pair<std::string_view, Make>{"CasterNearestEnemiesTargetingModule",
                                      MakeOne<CasterNearestEnemiesTargetingModule>},
    std::pair<std::string_view, Make>{"TargetNearestEnemiesTargetingModule",
                                      MakeOne<TargetNearestEnemiesTargetingModule>},
    std::pair<std::string_view, Make>{"CasterOffsetGridTargetingModule",
                                      MakeOne<CasterOffsetGridTargetingModule>},
    std::pair<std::string_view, Make>{"CasterTargetOffsetGridTargetingModule",
                                      MakeOne<CasterTargetOffsetGridTargetingModule>},
    std::pair<std::string_view, Make>{"TargetOffsetGridTargetingModule",
                                      MakeOne<TargetOffsetGridTargetingModule>},
    std::pair<std::string_view, Make>{"CasterRandomNearbyGridTargetingModule",
                                      MakeOne<CasterRandomNearbyGridTargetingModule>},
    std::pair<std::string_view, Make>{"TargetRandomNearbyGridTargetingModule",
                                      MakeOne<TargetRandomNearbyGridTargetingModule>},
    std::pair<std::string_view, Make>{"CasterShotgunSpreadTargetingModule",
                                      MakeOne<CasterShotgunSpreadTargetingModule>},
    std::pair<std::string_view, Make>{"TargetShotgunSpreadTargetingModule",
                                      MakeOne<TargetShotgunSpreadTargetingModule>},
    std::pair<std::string_view, Make>{"CasterSideTargetingModule",
                                      MakeOne<CasterSideTargetingModule>},
    std::pair<std::string_view, Make>{"TargetSideTargetingModule",
                                      MakeOne<TargetSideTargetingModule>},
    std::pair<std::string_view, Make>{"CasterSelfTargetingModule",
                                      MakeOne<CasterSelfTargetingModule>},
    std::pair<std::string_view, Make>{"TargetSelfTargetingModule",
                                      MakeOne<TargetSelfTargetingModule>},
    std::pair<std::string_view, Make>{"TargetInDirectionTargetingModule",
                                      MakeOne<TargetInDirectionTargetingModule>},
};

}  // namespace

// The comparison is exact and case-sensitive: "CasterSideTargetingModule" finds its row, while
// "CasterSide" runs through the whole table and gives null. Each call makes a fresh object, so two
// users of one kind don't share fields.
std::shared_ptr<BaseTargetingModule> MakeTargetingModule(std::string_view kind) {
    for (const auto& [name, make] : kKinds)
        if (name == kind) return make();
    // Reports nothing itself; the caller has to test for null and say which name was wrong.
    return nullptr;
}

// The views point at string literals in the table, so they stay valid after the returned vector is
// gone.
std::vector<std::string_view> TargetingModuleKinds() {
    std::vector<std::string_view> names;
    for (const auto& entry : kKinds)
        names.push_back(entry.first);
    // The names come in table order, not sorted.
    return names;
}
