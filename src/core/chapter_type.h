#pragma once

// The chapters a run can descend through, with the integers the save file stores. The
// world layer owns each chapter's definition.
enum class ChapterType : int {
    None = 0,
    Prison = 11,
    Library = 21,
    Sewer = 22,
    Training = 23,
    Kitchen = 24,
    ClockTower = 31,
    SanctuaryGarden = 32,
    Ruins = 33,
    Cethedral = 34,
    Palace = 41,
    FrozenPalace = 42,
    BurningPalace = 43,
    RadiantPalace = 44,
};
