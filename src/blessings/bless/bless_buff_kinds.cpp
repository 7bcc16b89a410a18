#include "blessings/bless/bless_buff_kinds.h"

#include <algorithm>

#include "blessings/bless/stat_only_buff.h"
#include "blessings/effects/effect_buffs.h"
#include "blessings/effects/input_buffs.h"
#include "blessings/effects/reaction_effects.h"
#include "combat/conditions/condition_data.h"
#include "core/data/record_reader.h"
#include "engine/util/text.h"

namespace {

using Tags = std::vector<BlessTag>;
constexpr BlessTag P = BlessTag::Power;
constexpr BlessTag T = BlessTag::Time;
constexpr BlessTag C = BlessTag::Chance;
constexpr BlessTag S = BlessTag::Scale;

std::function<std::shared_ptr<BlessBuff>()> StatOnly(StatOnlyBuff::Variant variant,
                                                     bool fork = false) {
    return [variant, fork] {
        auto buff = std::make_shared<StatOnlyBuff>();
        buff->variant = variant;
        buff->exitRemovesModifiersOnly = fork;
        return buff;
    };
}

// Kinds whose live effect comes later: they load, roll their tags and enter nothing yet.
std::function<std::shared_ptr<BlessBuff>()> Later() {
    return [] { return std::make_shared<BlessBuff>(); };
}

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
    std::vector<BlessBuffKind> kinds = {
        {"BlindersBuff", Creates<ActiveBlindersEffect>(), Tags{P, S}},
        {"BloodPackBuff", Creates<ActiveBloodPackEffect>(), Tags{C}},
        {"BlueNovaBuff", Later(), Tags{P, C}},
        {"BoomerangBuff", Later(), Tags{P, C}},
        {"BoundHeartBuff", Own<BoundHeartBuff>(), Tags{P, S}},
        {"BrokenHourglassBuff", Creates<ActiveBrokenHourglassEffect>(), Tags{P, T}},
        {"BuckshotBuff", Creates<ActiveBuckShotEffect>(), Tags{}},
        {"ContinuousChargingBuff", Creates<ActiveContinuousChargingEffect>(), Tags{T}},
        {"DecimalSystemBuff", Creates<ActiveDecimalSystemEffect>(), Tags{S}},
        {"DokkaebiClubBuff", StatOnly(V::Plain), Tags{}},
        {"DoubleAxeBuff", StatOnly(V::Plain), Tags{}},
        {"DoubleSlingshotBuff", Later(), Tags{C}},
        {"ExplosiveMushroomBuff", Later(), Tags{P, C}},
        {"ForkBuff", StatOnly(V::Logged, true), Tags{}},
        {"GlassShardBuff", StatOnly(V::Announced), Tags{}},
        {"GlassTomeBuff", Creates<ActiveGlassTomeEffect>(), Tags{C}},
        {"HandAxeBuff", Later(), Tags{P}},
        {"HolyWaterBuff", Creates<ActiveHolyWaterEffect>(), Tags{P}},
        {"HuntersInstinctBuff", Creates<ActiveHuntersInstinctEffect>(), Tags{S}},
        {"IgnitionBuff", Own<IgnitionBuff>(), Tags{C}},
        {"JavelinBuff", Later(), Tags{P, C}},
        {"JokerBuff", Creates<ActiveJokerEffect>(), Tags{}},
        {"LaserBuff", Later(), Tags{P, T, S}},
        {"LimitBreakBuff", Creates<ActiveLimitBreakEffect>(), Tags{T, C}},
        {"LongSwordBuff", StatOnly(V::Logged), Tags{}},
        {"NovaBuff", Later(), Tags{P, C}},
        {"PhantomSwordBuff", Later(), Tags{P, C}},
        {"RedHeartBuff", StatOnly(V::Logged), Tags{}},
        {"ShamanCharmBuff", Own<ShamanCharmBuff>(), Tags{}},
        {"ShieldBuff", StatOnly(V::Logged), Tags{}},
        {"SlimeNeutralizerBuff", Creates<ActiveSlimeNeutralizerEffect>(), Tags{}},
        {"SpeedShoesBuff", StatOnly(V::Logged), Tags{}},
        {"SpoonBuff", Creates<ActiveSpoonEffect>(), Tags{P}},
        {"StarDustBuff", Own<StarDustBuff>(), Tags{T}},
        {"TheLastLeafBuff", Creates<ActiveTheLastLeafEffect>(), Tags{P}},
        {"ThickMeatBuff", StatOnly(V::Logged), Tags{}},
        {"ThumbsUpBuff", Creates<ActiveTumbsUpEffect>(), Tags{}},
        {"ThunderboltBuff", Later(), Tags{P, T}},
        {"VampiricFangsBuff", Creates<ActiveVampiricFangsEffect>(), Tags{S}},
    };
    return kinds;
}

}  // namespace

const std::vector<BlessBuffKind>& BlessBuffKinds() {
    static const std::vector<BlessBuffKind> kinds = BuildKinds();
    return kinds;
}

const BlessBuffKind* FindBlessBuffKind(std::string_view name) {
    for (const BlessBuffKind& kind : BlessBuffKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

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
            RecordReader condition(entry, record.source(),
                                   record.path() + ".possibleConditions[" + std::to_string(i) + "]",
                                   record.report());
            if (!condition.IsObject()) continue;
            auto data = std::make_shared<ConditionData>();
            condition.Read("name", data->name);
            if (!condition.ReadEnum("possibleTag", data->possibleTag, RecordReader::Required))
                continue;
            condition.ReadEnum("behaviorType", data->behaviorType);
            data->ReadFields(condition, entry, prefabs);
            if (data->valuesByGrade.size() < 4)
                condition.FieldWarning("valuesByGrade",
                                       "fewer than 4 grades: a slot lies on up to three lines");
            condition.WarnUnreadFields();
            buff->possibleConditions.push_back(std::move(data));
        }
    }
    buff->ReadFields(record, prefabs);
    for (BlessTag tag : kind->tagsRead) {
        bool listed =
            std::any_of(buff->possibleConditions.begin(), buff->possibleConditions.end(),
                        [tag](const auto& condition) { return condition->possibleTag == tag; });
        if (!listed)
            record.FieldWarning("possibleConditions", "no " + EnumName(tag) +
                                                          " condition, yet the " + kindName +
                                                          " effect reads its value");
    }
    record.WarnUnreadFields();
    return buff;
}
