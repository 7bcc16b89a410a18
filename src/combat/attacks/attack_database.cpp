/*
 * Turns the attacks document into an AttackDatabase and looks entries up in it by name. Reading
 * goes top down: each record gets a RecordReader that shares the source and the report, and
 * smaller readers fill one part of an attack or recipe through it. Module objects go through
 * ReadModule, which picks the class by the "type" key. Modules that name other attacks leave links
 * in one shared ModuleReadContext, and these are bound only after both lists are read. Problems go
 * to the report while reading carries on with the rest.
 */
#include "combat/attacks/attack_database.h"

#include <set>

#include "combat/attacks/record_fields.h"
#include "combat/execution/base_behavior_module.h"
#include "combat/execution/base_effect_module.h"
#include "combat/execution/module_kinds.h"
#include "combat/execution/module_read_context.h"
#include "combat/targeting/base_targeting_module.h"
#include "combat/targeting/targeting_module_kinds.h"
#include "core/data/content_document.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "engine/anim/animator_controller_library.h"
#include "engine/util/text.h"

// Scans in content order. The pointer is borrowed from the database's shared_ptr, so it is valid
// only while something still owns that attack.
const AttackData* AttackDatabase::Find(std::string_view name) const {
    for (const auto& attack : attacks)
        if (attack->name == name) return attack.get();
    return nullptr;
}

// Recipes are searched apart from attacks, so a recipe and an attack may carry the same name
// without hiding each other.
const AttackRecipe* AttackDatabase::FindRecipe(std::string_view name) const {
    for (const auto& recipe : recipes)
        if (recipe->name == name) return recipe.get();
    return nullptr;
}

namespace {

// Used for the "known:" part of a message: two names A and B give "A, B", and an empty list gives
// "none yet" instead of a blank.
std::string Join(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view name : names)
        out += (out.empty() ? "" : ", ") + std::string(name);
    return out.empty() ? "none yet" : out;
}

// A module object under `key` of `parent`: { "type": kind name, fields... }. Null in the file
// (or absent) is no module. `what` names the family in messages ("targeting module").
template <class Module, class Make, class Kinds, class ReadFields>
std::shared_ptr<Module> ReadModule(RecordReader& parent, std::string_view key,
                                   const std::string& path, const char* what, Make make,
                                   Kinds kinds, RecordReader::Presence presence,
                                   ReadFields readFields) {
    const engine::Json* value = parent.Field(key, presence);
    if (!value) return nullptr;
    // An explicit null arrives here as a value, not as an absent key, so a required module has to
    // be checked for it separately.
    if (value->is_null()) {
        if (presence == RecordReader::Required)
            parent.FieldError(key, std::string("a ") + what + " is required");
        return nullptr;
    }
    RecordReader record(*value, parent.source(), path, parent.report(), "type");
    if (!record.IsObject()) return nullptr;
    std::string kind;
    // Without a kind there is no class to create, so the whole module is given up, whatever its
    // other fields hold.
    if (!record.Read("type", kind, RecordReader::Required)) return nullptr;
    // An empty result from `make` means the kind is unknown; the message then lists the kinds that
    // would have worked.
    std::shared_ptr<Module> module = make(kind);
    if (!module) {
        record.FieldError("type", std::string("unknown ") + what + " " + engine::Quoted(kind) +
                                      " (known: " + Join(kinds()) + ")");
        return nullptr;
    }
    // The fields must be read before WarnUnreadFields, which would otherwise report the module's
    // own keys as unread. Once readFields has run the module is always returned, which matters
    // because links may already point at slots to be filled later.
    readFields(*module, record);
    record.WarnUnreadFields();
    return module;
}

// The module is changeable only while its fields are read; callers receive it as pointer to const,
// since attacks are shared by many characters.
std::shared_ptr<const BaseTargetingModule> ReadTargeting(RecordReader& parent, std::string_view key,
                                                         const std::string& path,
                                                         RecordReader::Presence presence) {
    return ReadModule<BaseTargetingModule>(
        parent, key, path, "targeting module", MakeTargetingModule, TargetingModuleKinds, presence,
        [](BaseTargetingModule& module, RecordReader& record) { module.ReadFields(record); });
}

// Keeps the entries in file order. A missing list gives an empty vector, and an entry without a
// usable effect module is left out.
std::vector<EffectInfo> ReadEffects(RecordReader& record, std::string_view key,
                                    const std::string& path, ModuleReadContext& links) {
    std::vector<EffectInfo> effects;
    const engine::Json* list = record.Array(key);
    if (!list) return effects;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string entryPath = engine::IndexContentPath(engine::JoinContentPath(path, key), i);
        RecordReader entry((*list)[i], record.source(), entryPath, record.report(), "");
        if (!entry.IsObject()) continue;
        EffectInfo info;
        // Effect modules also get the link context, through which they can ask for an attack that
        // has not been read yet. The lambda holds it by reference and is called before ReadModule
        // returns.
        info.effectData = ReadModule<BaseEffectModule>(
            entry, "effectData", entryPath + ".effectData", "effect module", MakeEffectModule,
            EffectModuleKinds, RecordReader::Required,
            [&links](BaseEffectModule& module, RecordReader& fields) {
                module.ReadFields(fields, links);
            });
        entry.ReadEnum("triggerType", info.triggerType);
        // An odd rate is kept as written: where the rate is rolled against 0..100, 150 beats every
        // roll and -5 beats none. A rate left out stays at 0, which is above no roll either.
        if (entry.Read("effectRate", info.effectRate) &&
            (info.effectRate < 0 || info.effectRate > 100))
            entry.FieldWarning("effectRate", "a percentage, expected 0..100");
        info.targetingData = ReadTargeting(entry, "targetingData", entryPath + ".targetingData",
                                           RecordReader::Optional);
        entry.WarnUnreadFields();
        // Tested last, so that problems in the entry's other fields are still reported when the
        // effect itself is dropped. Moving the entry leaves the module where it is, because only
        // the shared_ptr moves.
        if (info.effectData) effects.push_back(std::move(info));
    }
    return effects;
}

// An absent, null or non-object clip leaves animClip unset, and that is what makes the action
// follow the AttackSpeed stat.
void ReadClip(RecordReader& record, const std::string& path, AttackData& data) {
    const engine::Json* value = record.Field("animClip", RecordReader::Optional);
    if (!value || value->is_null()) return;
    RecordReader clip(*value, record.source(), path + ".animClip", record.report(), "");
    if (!clip.IsObject()) return;
    // Filled on the side because setting the optional is itself the switch to clip timing.
    AttackClip out;
    clip.Read("name", out.name);
    if (clip.Read("length", out.length, RecordReader::Required) && out.length <= 0)
        clip.FieldWarning("length", "not above 0: the attack action lasts a single frame");
    clip.WarnUnreadFields();
    // Set even when the length could not be read; it then stays 0.
    data.animClip = out;
}

// An entry with a bad field is still added with that field's default, for example
// DirectionalSquare for an unreadable type. Only entries that are not objects are skipped.
void ReadRanges(RecordReader& record, const std::string& path, AttackData& data) {
    const engine::Json* list = record.Array("attackRanges");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        // The path leads to the exact entry, such as attacks[3].attackRanges[0] for the first
        // range of the fourth attack.
        RecordReader range((*list)[i], record.source(),
                           path + ".attackRanges[" + std::to_string(i) + "]", record.report(), "");
        if (!range.IsObject()) continue;
        RangeModule out;
        range.ReadEnum("type", out.type, RecordReader::Required);
        ReadInt2(range, "offset", out.offset);
        range.Read("length", out.length);
        ReadInt2(range, "size", out.size);
        range.WarnUnreadFields();
        data.attackRanges.push_back(out);
    }
}

// Serves attacks and recipes alike. Fields that are absent or bad leave the matching member of
// `out` as it was.
void ReadVisual(RecordReader& record, const std::string& path, const PrefabLibrary& prefabs,
                const engine::AnimatorControllerLibrary* animators, VisualData& out) {
    const engine::Json* value = record.Field("visualData", RecordReader::Optional);
    if (!value) return;
    RecordReader visual(*value, record.source(), path + ".visualData", record.report(), "");
    if (!visual.IsObject()) return;
    visual.ReadTemplate("preparingEffectPrefab", out.preparingEffectPrefab, prefabs);
    visual.ReadTemplate("attackEffectPrefab", out.attackEffectPrefab, prefabs);
    if (const engine::Json* name = visual.Field("animatorController", RecordReader::Optional);
        name && !name->is_null()) {
        // Checked first so that the string access below only meets a string.
        if (!name->is_string()) {
            visual.FieldError("animatorController", "expected an animator controller name");
        } else {
            // `animators` may be null; every named controller then ends in the same error as an
            // unknown name, and the attack loads without one.
            auto controller = animators ? animators->Find(name->get<std::string>()) : nullptr;
            if (controller)
                out.animatorController = std::move(controller);
            else
                visual.FieldError("animatorController",
                                  "unknown animator controller " +
                                      engine::Quoted(name->get_ref<const std::string&>()));
        }
    }
    visual.Read("useShadow", out.useShadow);
    visual.WarnUnreadFields();
}

// Writes straight into `out` and then checks the result, so defaults are judged too: an empty
// colliderData object leaves a Box with range 0 and gets the range warning. An absent colliderData
// returns before the checks.
void ReadCollider(RecordReader& record, const std::string& path, ColliderData& out) {
    const engine::Json* value = record.Field("colliderData", RecordReader::Optional);
    if (!value) return;
    RecordReader collider(*value, record.source(), path + ".colliderData", record.report(), "");
    if (!collider.IsObject()) return;
    collider.ReadEnum("colliderShape", out.colliderShape);
    collider.Read("colliderRange", out.colliderRange);
    ReadInt2(collider, "customShapeSize", out.customShapeSize);
    collider.ReadEnum("colliderType", out.colliderType);
    collider.Read("colliderDuration", out.colliderDuration);
    collider.Read("isColliderHasDelay", out.isColliderHasDelay);
    collider.Read("colliderDelayTime", out.colliderDelayTime);
    collider.WarnUnreadFields();

    // The shape decides which size counts. Custom needs both sides above 0, so [2, 0] warns, while
    // Box and Circle look only at colliderRange.
    if (out.colliderShape == ColliderShapeType::Custom) {
        if (out.customShapeSize.x <= 0 || out.customShapeSize.y <= 0)
            collider.FieldWarning("customShapeSize", "no area: this attack's triggers never hit");
    } else if (out.colliderRange <= 0) {
        collider.FieldWarning("colliderRange", "not above 0: this attack's triggers never hit");
    }
    // The duration matters to a Sanctuary zone only; an Instant trigger may leave it at 0 without
    // a warning.
    if (out.colliderType == AttackColliderType::Sanctuary && out.colliderDuration <= 0)
        collider.FieldWarning("colliderDuration", "not above 0: the zone is gone at once");
    if (out.isColliderHasDelay && out.colliderDelayTime <= 0)
        collider.FieldWarning("colliderDelayTime", "not above 0: the delay is skipped");
}

// Only warns and changes nothing. It has to run after the whole attack is read, because the
// behaviour checks compare the module with numbers that stand beside it in the record.
void WarnUnusable(RecordReader& record, const AttackData& data) {
    if (data.cooldown < 0) record.FieldWarning("cooldown", "negative: read as always ready");
    if (data.damageRate < 0) record.FieldWarning("damageRate", "negative: the hits deal 0");
    // The module itself tells which numbers it relies on. With no module, a duration and speed of
    // 0 are normal and pass silently.
    if (data.behaviorModule) {
        if (data.behaviorModule->EndsByDuration() && data.behaviorDuration <= 0)
            record.FieldWarning("behaviorDuration", "not above 0: the attack object ends at once");
        if (data.behaviorModule->UsesAttackSpeed() && data.behaviorSpeed <= 0)
            record.FieldWarning("behaviorSpeed", "not above 0: the attack object does not move");
    }
}

// Returns null only for a missing or empty name, and does so before any module is read. Keep it
// that way: a link left by a module of a discarded attack would point at a slot that is gone by
// the time links are bound.
std::shared_ptr<AttackData> ReadAttack(RecordReader& record, const std::string& path,
                                       const PrefabLibrary& prefabs,
                                       const engine::AnimatorControllerLibrary* animators,
                                       ModuleReadContext& links) {
    auto data = std::make_shared<AttackData>();
    if (!record.Read("name", data->name, RecordReader::Required)) return nullptr;
    if (data->name.empty()) {
        record.FieldError("name", "must not be empty");
        return nullptr;
    }
    record.Read("cooldown", data->cooldown);
    record.Read("manaCost", data->manaCost);
    record.Read("damageRate", data->damageRate);
    record.Read("useAnimation", data->useAnimation);
    record.Read("animName", data->animName);
    ReadClip(record, path, *data);
    ReadRanges(record, path, *data);
    record.ReadEnum("movementType", data->movementType);
    ReadVisual(record, path, prefabs, animators, data->visualData);
    ReadCollider(record, path, data->colliderData);
    // A missing targeting module is reported, yet the attack still loads with the pointer empty.
    data->targetingModule =
        ReadTargeting(record, "targetingModule", path + ".targetingModule", RecordReader::Required);
    // Unlike effect modules, behaviour modules are not given the link context when their fields
    // are read.
    data->behaviorModule = ReadModule<BaseBehaviorModule>(
        record, "behaviorModule", path + ".behaviorModule", "behaviour module", MakeBehaviorModule,
        BehaviorModuleKinds, RecordReader::Optional,
        [](BaseBehaviorModule& module, RecordReader& fields) { module.ReadFields(fields); });
    record.Read("behaviorDuration", data->behaviorDuration);
    record.Read("behaviorSpeed", data->behaviorSpeed);
    data->onStartEffects = ReadEffects(record, "onStartEffects", path, links);
    data->onHitEffects = ReadEffects(record, "onHitEffects", path, links);
    data->onEndEffects = ReadEffects(record, "onEndEffects", path, links);
    WarnUnusable(record, *data);
    // Has to come after the last read of this record, since a key counts as unread until something
    // asks for it.
    record.WarnUnreadFields();
    return data;
}

// Follows the same rule as ReadAttack: null only before any module is read. Keys that only attacks
// have, such as "cooldown" or "onStartEffects", are not asked for here and so count as unread.
std::shared_ptr<AttackRecipe> ReadRecipe(RecordReader& record, const std::string& path,
                                         const PrefabLibrary& prefabs,
                                         const engine::AnimatorControllerLibrary* animators,
                                         ModuleReadContext& links) {
    auto recipe = std::make_shared<AttackRecipe>();
    if (!record.Read("name", recipe->name, RecordReader::Required)) return nullptr;
    if (recipe->name.empty()) {
        record.FieldError("name", "must not be empty");
        return nullptr;
    }
    record.Read("baseDamageMultiplier", recipe->baseDamageMultiplier);
    ReadInt2(record, "spawnOffset", recipe->spawnOffset);
    ReadVisual(record, path, prefabs, animators, recipe->visualData);
    if (const engine::Json* value = record.Field("behaviorData", RecordReader::Optional)) {
        RecordReader behaviour(*value, record.source(), path + ".behaviorData", record.report(),
                               "");
        if (behaviour.IsObject()) {
            BehaviorData& out = recipe->behaviorData;
            // Read before the duration, because the duration check below asks the module whether
            // it ends by time.
            out.module = ReadModule<BaseBehaviorModule>(
                behaviour, "module", path + ".behaviorData.module", "behaviour module",
                MakeBehaviorModule, BehaviorModuleKinds, RecordReader::Optional,
                [](BaseBehaviorModule& module, RecordReader& fields) {
                    module.ReadFields(fields);
                });
            // The key is spelled this way in the document format as well; changing it here alone
            // would leave the content's value unread.
            if (behaviour.Read("behariourDuration", out.behariourDuration) && out.module &&
                out.module->EndsByDuration() && out.behariourDuration <= 0)
                behaviour.FieldWarning("behariourDuration",
                                       "not above 0: the attack object ends at once");
            behaviour.WarnUnreadFields();
        }
    }
    ReadCollider(record, path, recipe->colliderData);
    recipe->onHitEffects = ReadEffects(record, "onHitEffects", path, links);
    recipe->onEndEffects = ReadEffects(record, "onEndEffects", path, links);
    record.WarnUnreadFields();
    return recipe;
}

// Binds the attack names modules gave, now that every attack is read.
void BindAttackLinks(const AttackDatabase& database, ModuleReadContext& links,
                     DataLoadReport& report) {
    // Each slot is written through a raw pointer, so whatever holds it must have stayed alive
    // since its fields were read.
    for (ModuleReadContext::AttackLink& link : links.attackLinks) {
        // Only attacks are searched, so a link that names a recipe is an error, and a repeated
        // name binds to its first entry. The slot gets a plain pointer without ownership, so two
        // attacks may name each other without keeping each other alive.
        if (const AttackData* found = database.Find(link.name))
            *link.slot = found;
        else
            report.Error(link.where + ": unknown attack " + engine::Quoted(link.name));
    }
    links.attackLinks.clear();
}

}  // namespace

// Null only when the document is not an object. Otherwise a database comes back even if every
// record in it was skipped, so an empty one is a possible result.
std::shared_ptr<AttackDatabase> ReadAttackDatabase(
    const engine::Json& document, const std::string& source, const PrefabLibrary& prefabs,
    const engine::AnimatorControllerLibrary* animators, DataLoadReport& report,
    const ConditionDatabase* conditions) {
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return nullptr;
    auto database = std::make_shared<AttackDatabase>();
    // One context serves both lists, so links from attacks and recipes are collected together and
    // bound in one pass.
    ModuleReadContext links;
    links.prefabs = &prefabs;
    links.conditions = conditions;
    std::set<std::string, std::less<>> names;
    if (const engine::Json* list = top.Array("attacks", RecordReader::Required)) {
        for (size_t i = 0; i < list->size(); ++i) {
            // The index is the place in the file. After a skipped record it no longer matches the
            // place in database->attacks.
            std::string path = "attacks[" + std::to_string(i) + "]";
            RecordReader record((*list)[i], source, path, report);
            if (!record.IsObject()) continue;
            std::shared_ptr<AttackData> data = ReadAttack(record, path, prefabs, animators, links);
            if (!data) continue;
            // The set serves only this warning. The repeated attack is still stored, which also
            // keeps its modules alive for links they may have left. The name must be inserted
            // before `data` is moved away.
            if (!names.insert(data->name).second)
                record.FieldWarning("name", "duplicate name; the first entry is used");
            database->attacks.push_back(std::move(data));
        }
    }
    // Recipes are optional, and their names are checked in a set of their own, so sharing a name
    // with an attack gives no warning.
    if (const engine::Json* list = top.Array("recipes")) {
        std::set<std::string, std::less<>> recipeNames;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string path = "recipes[" + std::to_string(i) + "]";
            RecordReader record((*list)[i], source, path, report);
            if (!record.IsObject()) continue;
            std::shared_ptr<AttackRecipe> recipe =
                ReadRecipe(record, path, prefabs, animators, links);
            if (!recipe) continue;
            if (!recipeNames.insert(recipe->name).second)
                record.FieldWarning("name", "duplicate name; the first entry is used");
            database->recipes.push_back(std::move(recipe));
        }
    }
    top.WarnUnreadFields();
    // Comes after both lists so that order in the file does not matter: attacks[0] may name
    // attacks[5], and a recipe may name any attack.
    BindAttackLinks(*database, links, report);
    return database;
}

std::shared_ptr<AttackDatabase> LoadAttackDatabase(
    const std::filesystem::path& contentRoot, const PrefabLibrary& prefabs,
    const engine::AnimatorControllerLibrary* animators, DataLoadReport& report,
    const ConditionDatabase* conditions) {
    auto document = ReadContentDocument(contentRoot, kAttacksFile, report);
    if (!document) return nullptr;
    // The file constant doubles as the source name, so messages show the path relative to the
    // content root.
    return ReadAttackDatabase(*document, kAttacksFile, prefabs, animators, report, conditions);
}
