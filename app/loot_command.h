#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace tessera {

// The designer's look at one loot table: `rolls` draws made as the table's droppers make
// them (a chest rolls its count and draws that many times, every other dropper draws once),
// on the engine's random source seeded with `seed`. Prints one line per item id that
// dropped, in id order, "<itemID> <name> <count>", then "nothing <rolls that gave nothing>".
// Content problems go to the log; an unknown table name is an error (exit code 2).
int PrintLootDraws(const std::filesystem::path& contentRoot, const std::string& tableName,
                   int rolls, uint32_t seed, std::ostream& out, std::ostream& err);

}  // namespace tessera
