/*
 * Turns a blessing's inline buff record into a ready buff object. A table maps each kind name to a
 * factory, the tags its effect reads and the attacks its record must name. ReadBlessBuff finds the
 * row, makes the buff, then reads the conditions, the attacks and the kind's own keys in that
 * order, and checks the conditions against the row's tags. Unusable records yield null; lesser
 * problems are reported and the buff is still returned.
 */
#include "blessings/bless/bless_buff_kinds.h"

#include <algorithm>

#include "blessings/bless/stat_only_buff.h"
#include "blessings/effects/effect_buffs.h"
#include "blessings/effects/input_buffs.h"
#include "blessings/effects/reaction_effects.h"
#include "combat/attacks/attack_library.h"
#include "combat/conditions/condition_data.h"
#include "core/data/record_reader.h"
#include "engine/util/text.h"

namespace {

using Tags = std::vector<BlessTag>;
constexpr BlessTag P = BlessTag::Power;
constexpr BlessTag T = BlessTag::Time;
constexpr BlessTag C = BlessTag::Chance;
constexpr BlessTag S = BlessTag::Scale;
constexpr BuffAttacks One = BuffAttacks::One;
constexpr BuffAttacks ByGrade = BuffAttacks::ByGrade;

// Returns a factory rather than a buff, so each record gets its own object to fill. `fork` ends up
// in exitRemovesModifiersOnly.
std::function<std::shared_ptr<BlessBuff>()> StatOnly(StatOnlyBuff::Variant variant,
                                                     bool fork = false) {
    return [variant, fork] {
        auto buff = std::make_shared<StatOnlyBuff>();
        buff->variant = variant;
        buff->exitRemovesModifiersOnly = fork;
        return buff;
    };
}

// For kinds whose effect class needs no input beyond the common buff fields; EffectBuff supplies
// the buff around it.
template <class E>
std::function<std::shared_ptr<BlessBuff>()> Creates() {
    return [] { return std::make_shared<EffectBuff<E>>(); };
}

// Kinds with a buff class of their own: it reads its own keys and hands its effect an input.
template <class B>
std::function<std::shared_ptr<BlessBuff>()> Own() {
    return [] { return std::make_shared<B>(); };
}

std::vector<BlessBuffKind> BuildKinds() {
    using V = StatOnlyBuff::Variant;
    // Columns are name, factory, tags read, attack form and attack key. Rows that stop after the
    // tags keep BuffAttacks::None, so no attack key is read for them. The key can differ between
    // kinds of the same form: NovaBuff uses "novaAttacksByGrade" where JavelinBuff uses
    // "attacksByGrade". Names must be unique, since the lookup returns the first match.
    std::vector<BlessBuffKind> kinds = {
        {"BlindersBuff", Creates<ActiveBlindersEffect>(), Tags{P, S}},
        {"BloodPackBuff", Creates<ActiveBloodPackEffect>(), Tags{C}},
        {"BlueNovaBuff", Creates<ActiveBlueNovaEffect>(), Tags{P, C}, ByGrade, "attacksByGrade"},
        {"BoomerangBuff", Creates<ActiveBoomerangEffect>(), Tags{P, C}, One, "attackData"},
        {"BoundHeartBuff", Own<BoundHeartBuff>(), Tags{P, S}, One, "attackData"},
        {"BrokenHourglassBuff", Creates<ActiveBrokenHourglassEffect>(), Tags{P, T}},
        {"BuckshotBuff", Creates<ActiveBuckShotEffect>(), Tags{}, One, "attackData"},
        {"ContinuousChargingBuff", Creates<ActiveContinuousChargingEffect>(), Tags{T}},
        {"DecimalSystemBuff", Creates<ActiveDecimalSystemEffect>(), Tags{S}},
        {"DokkaebiClubBuff", StatOnly(V::Plain), Tags{}},
        {"DoubleAxeBuff", StatOnly(V::Plain), Tags{}},
        {"DoubleSlingshotBuff", Creates<ActiveDoubleSlingShotEffect>(), Tags{C}, One, "attackData"},
        {"ExplosiveMushroomBuff", Creates<ActiveExplosiveMushroomEffect>(), Tags{P, C}, ByGrade,
         "attacksByGrade"},
        {"ForkBuff", StatOnly(V::Logged, true), Tags{}},
        {"GlassShardBuff", StatOnly(V::Announced), Tags{}},
        {"GlassTomeBuff", Creates<ActiveGlassTomeEffect>(), Tags{C}},
        {"HandAxeBuff", Creates<ActiveHandAxeEffect>(), Tags{P}, One, "attackData"},
        {"HolyWaterBuff", Creates<ActiveHolyWaterEffect>(), Tags{P}},
        {"HuntersInstinctBuff", Creates<ActiveHuntersInstinctEffect>(), Tags{S}},
        {"IgnitionBuff", Own<IgnitionBuff>(), Tags{C}},
        {"JavelinBuff", Creates<ActiveJavelinEffect>(), Tags{P, C}, ByGrade, "attacksByGrade"},
        {"JokerBuff", Creates<ActiveJokerEffect>(), Tags{}},
        {"LaserBuff", Creates<ActiveLaserEffect>(), Tags{P, T, S}, One, "attackData"},
        {"LimitBreakBuff", Creates<ActiveLimitBreakEffect>(), Tags{T, C}},
        {"LongSwordBuff", StatOnly(V::Logged), Tags{}},
        {"NovaBuff", Creates<ActiveNovaEffect>(), Tags{P, C}, ByGrade, "novaAttacksByGrade"},
        {"PhantomSwordBuff", Creates<ActivePhantomSwordEffect>(), Tags{P, C}, One, "attackData"},
        {"RedHeartBuff", StatOnly(V::Logged), Tags{}},
        {"ShamanCharmBuff", Own<ShamanCharmBuff>(), Tags{}, One, "attackData"},
        {"ShieldBuff", StatOnly(V::Logged), Tags{}},
        {"SlimeNeutralizerBuff", Creates<ActiveSlimeNeutralizerEffect>(), Tags{}, One,
         "attackData"},
        {"SpeedShoesBuff", StatOnly(V::Logged), Tags{}},
        {"SpoonBuff", Creates<ActiveSpoonEffect>(), Tags{P}},
        {"StarDustBuff", Own<StarDustBuff>(), Tags{T}},
        {"TheLastLeafBuff", Creates<ActiveTheLastLeafEffect>(), Tags{P}},
        {"ThickMeatBuff", StatOnly(V::Logged), Tags{}},
        {"ThumbsUpBuff", Creates<ActiveTumbsUpEffect>(), Tags{}},
        {"ThunderboltBuff", Creates<ActiveThunderboltEffect>(), Tags{P, T}, ByGrade,
         "attacksByGrade"},
        {"VampiricFangsBuff", Creates<ActiveVampiricFangsEffect>(), Tags{S}},
    };
    return kinds;
}

// One attack name of the record into `out`; null or "" is no attack. An unknown name is an
// error naming the field.
bool ResolveAttack(const engine::Json& value, RecordReader& record, const std::string& field,
                   std::string& name, const AttackData*& out) {
    if (value.is_null()) return true;
    if (!value.is_string()) {
        record.FieldError(field, "must be an attack name or null");
        return false;
    }
    name = value.get<std::string>();
    if (name.empty()) return true;
    // Without a loaded library the name is kept and `out` stays null, which counts as success
    // here; BlessBuff::Attack and AttacksByGrade then look the name up when asked.
    if (const AttackLibrary* library = AttackLibrary::Loaded()) {
        out = library->Find(name);
        if (!out) {
            record.FieldError(field, "unknown attack " + engine::Quoted(name));
            return false;
        }
    }
    return true;
}

void ReadBuffAttacks(const BlessBuffKind& kind, RecordReader& record, BlessBuff& buff) {
    const std::string key(kind.attacksKey);
    if (kind.attacks == BuffAttacks::One) {
        const engine::Json* value = record.Field(key, RecordReader::Required);
        if (!value) return;
        ResolveAttack(*value, record, key, buff.attackDataName, buff.attackData);
        // Tests the name, not the pointer: an unknown attack has its name stored and its error
        // reported already, and an attack awaiting its library is no error. Null and "" pass
        // ResolveAttack and are caught here.
        if (buff.attackDataName.empty())
            record.FieldError(key, "the " + std::string(kind.name) + " effect needs its attack");
    } else if (kind.attacks == BuffAttacks::ByGrade) {
        const engine::Json* list = record.Array(key, RecordReader::Required);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string name;
            const AttackData* attack = nullptr;
            // The result is ignored on purpose of position: a bad or null entry still takes its
            // place in both lists, so index stays equal to grade. With ["A", null, "B"], grade 1
            // has no attack and grade 2 still gets "B".
            ResolveAttack((*list)[i], record, key + "[" + std::to_string(i) + "]", name, attack);
            buff.attacksByGradeNames.push_back(std::move(name));
            buff.attacksByGrade.push_back(attack);
        }
        // Each completed line adds 1 to the grade of a shared tag, so a slot on three lines lifts
        // base grade 0 to 3, which needs entries 0 to 3.
        if (list->size() < 4)
            record.FieldWarning(key, "fewer than 4 grades: a slot lies on up to three lines");
    }
}

}  // namespace

const std::vector<BlessBuffKind>& BlessBuffKinds() {
    // Built on the first call and never changed afterwards, so the pointers handed out by
    // FindBlessBuffKind stay valid until the program ends.
    static const std::vector<BlessBuffKind> kinds = BuildKinds();
    return kinds;
}

const BlessBuffKind* FindBlessBuffKind(std::string_view name) {
    for (const BlessBuffKind& kind : BlessBuffKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

// Null comes back in three cases: the record is no object, its kind is missing or unreadable, or
// the kind is unknown. The caller's reader supplies source, path and report, so problems appear
// under the blessing that holds the buff.
std::shared_ptr<const BlessBuff> ReadBlessBuff(const engine::Json& json, RecordReader& owner,
                                               const PrefabLibrary& prefabs) {
    RecordReader record(json, owner.source(), owner.path() + ".buff", owner.report(), "kind");
    if (!record.IsObject()) return nullptr;
    std::string kindName;
    if (!record.Read("kind", kindName, RecordReader::Required)) return nullptr;
    const BlessBuffKind* kind = FindBlessBuffKind(kindName);
    if (!kind) {
        record.FieldError("kind", "unknown buff kind " + engine::Quoted(kindName));
        return nullptr;
    }
    std::shared_ptr<BlessBuff> buff = kind->make();
    buff->kind = kindName;
    if (const engine::Json* list = record.Array("possibleConditions", RecordReader::Required)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const engine::Json& entry = (*list)[i];
            // Every entry gets its own reader, so a problem in the third one is reported under
            // "possibleConditions[2]".
            RecordReader condition(entry, record.source(),
                                   record.path() + ".possibleConditions[" + std::to_string(i) + "]",
                                   record.report());
            if (!condition.IsObject()) continue;
            auto data = std::make_shared<ConditionData>();
            condition.Read("name", data->name);
            // An entry without a readable tag is skipped, because tag rolls and grade lookups both
            // go by it. The entries after it still load, so positions in the buff's list may be
            // lower than in the record.
            if (!condition.ReadEnum("possibleTag", data->possibleTag, RecordReader::Required))
                continue;
            condition.ReadEnum("behaviorType", data->behaviorType);
            data->ReadFields(condition, entry, prefabs);
            if (data->valuesByGrade.size() < 4)
                condition.FieldWarning("valuesByGrade",
                                       "fewer than 4 grades: a slot lies on up to three lines");
            // Must follow all reads of this entry, or keys still to be read would be reported as
            // unread.
            condition.WarnUnreadFields();
            buff->possibleConditions.push_back(std::move(data));
        }
    }
    // Comes before the kind's own ReadFields, so an override can already use the attack names and
    // pointers.
    ReadBuffAttacks(*kind, record, *buff);
    buff->ReadFields(record, prefabs);
    // A missing tag only warns; the buff is still usable. A LaserBuff record with Power and Time
    // conditions gets one warning, for Scale.
    for (BlessTag tag : kind->tagsRead) {
        bool listed =
            std::any_of(buff->possibleConditions.begin(), buff->possibleConditions.end(),
                        [tag](const auto& condition) { return condition->possibleTag == tag; });
        if (!listed)
            record.FieldWarning("possibleConditions", "no " + EnumName(tag) +
                                                          " condition, yet the " + kindName +
                                                          " effect reads its value");
    }
    // Runs last because the kind's own ReadFields may consume further keys of the same record.
    record.WarnUnreadFields();
    return buff;
}
