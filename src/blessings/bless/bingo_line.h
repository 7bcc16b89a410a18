#pragma once

#include <array>

#include "core/data/enum_names.h"

// The board's ten lines, in the order they are checked.
enum class BingoLine : int {
    Row0 = 0,
    Row1 = 1,
    Row2 = 2,
    Row3 = 3,
    Col0 = 4,
    Col1 = 5,
    Col2 = 6,
    Col3 = 7,
    DiagTopLeft = 8,
    DiagTopRight = 9,
};

inline constexpr int kBingoLineCount = 10;

// The slot indices (y * 4 + x) of each line, rows left to right, columns top to bottom, the
// top-right diagonal from slot 3 to slot 12.
inline constexpr std::array<std::array<int, 4>, kBingoLineCount> kBingoLineSlots = {{
    {0, 1, 2, 3},
    {4, 5, 6, 7},
    {8, 9, 10, 11},
    {12, 13, 14, 15},
    {0, 4, 8, 12},
    {1, 5, 9, 13},
    {2, 6, 10, 14},
    {3, 7, 11, 15},
    {0, 5, 10, 15},
    {3, 6, 9, 12},
}};

template <>
struct EnumNames<BingoLine> {
    static constexpr std::string_view typeName = "BingoLine";
    static constexpr std::array entries = {
        std::pair{BingoLine::Row0, std::string_view("Row0")},
        std::pair{BingoLine::Row1, std::string_view("Row1")},
        std::pair{BingoLine::Row2, std::string_view("Row2")},
        std::pair{BingoLine::Row3, std::string_view("Row3")},
        std::pair{BingoLine::Col0, std::string_view("Col0")},
        std::pair{BingoLine::Col1, std::string_view("Col1")},
        std::pair{BingoLine::Col2, std::string_view("Col2")},
        std::pair{BingoLine::Col3, std::string_view("Col3")},
        std::pair{BingoLine::DiagTopLeft, std::string_view("DiagTopLeft")},
        std::pair{BingoLine::DiagTopRight, std::string_view("DiagTopRight")},
    };
};
