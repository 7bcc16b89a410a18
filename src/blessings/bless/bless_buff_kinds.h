#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "blessings/bless/bless_buff.h"
#include "engine/util/json_record.h"

class PrefabLibrary;
class RecordReader;

// Which attacks a kind's record names, and under which key.
enum class BuffAttacks { None, One, ByGrade };

// One buff kind the content may name: how to make it, which tags its effect reads (a buff
// of the kind without a condition of such a tag is warned about on load) and the attacks its
// record must name.
struct BlessBuffKind {
    std::string_view name;
    std::function<std::shared_ptr<BlessBuff>()> make;
    std::vector<BlessTag> tagsRead;
    BuffAttacks attacks = BuffAttacks::None;
    std::string_view attacksKey = {};
};

// Every buff kind, in name order.
const std::vector<BlessBuffKind>& BlessBuffKinds();
const BlessBuffKind* FindBlessBuffKind(std::string_view name);

// Reads an inline buff record ({"kind": "HolyWaterBuff", "possibleConditions": [...]}) of
// the blessing `owner` is reading; problems are reported under the blessing's record. Null
// when the record is unusable.
std::shared_ptr<const BlessBuff> ReadBlessBuff(const engine::Json& record, RecordReader& owner,
                                               const PrefabLibrary& prefabs);
