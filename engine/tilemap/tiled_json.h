#pragma once

// Field readers shared by the map and tileset loaders, on the content reader: every error
// reads "where: field: problem", `where` being the file, then the layer or tileset and
// tile, so a modder can find the spot in the editor or in the text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tilemap/custom_properties.h"
#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace engine::tilemap_detail {

// A JSON integer, or a float without a fraction, that fits in int64; nothing otherwise.
std::optional<int64_t> AsInteger(const Json& value);

Error FieldError(const std::string& where, std::string_view field, std::string_view problem);
// "where: expected an object, got array", as the content reader words it.
Error NotAnObject(const std::string& where, const Json& value);

// A required integer field in [min, max].
Result<int64_t> RequireInt(const Json& object, std::string_view field, const std::string& where,
                           int64_t min, int64_t max);
// An optional one; `fallback` when absent.
Result<int64_t> OptionalInt(const Json& object, std::string_view field, int64_t fallback,
                            const std::string& where, int64_t min, int64_t max);
Result<std::string> RequireString(const Json& object, std::string_view field,
                                  const std::string& where);
Result<std::string> OptionalString(const Json& object, std::string_view field, std::string fallback,
                                   const std::string& where);
Result<bool> OptionalBool(const Json& object, std::string_view field, bool fallback,
                          const std::string& where);
Result<double> OptionalNumber(const Json& object, std::string_view field, double fallback,
                              const std::string& where);
// A required array field; the pointer is into `object`.
Result<const Json*> RequireArray(const Json& object, std::string_view field,
                                 const std::string& where);

// The "properties" array of a map, layer, tileset or tile; empty when absent.
Result<CustomProperties> ReadCustomProperties(const Json& owner, const std::string& where);

}  // namespace engine::tilemap_detail
