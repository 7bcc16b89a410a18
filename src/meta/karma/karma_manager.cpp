/*
 * Keeps the player's karma points and grade, sells permanent upgrades and one-run grants for
 * grades, and turns what was bought into stat modifiers and run-start items. It stores no balance
 * itself: points and grade live in the save manager's run data, levels and pending grants in its
 * meta record, and both are looked up again on each use. The methods that add or spend karma
 * finish in NormalizeKarma, which derives the grade from the points. Initialize has to index the
 * catalog before shop lookups find anything.
 */
#include "meta/karma/karma_manager.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "combat/stats/attribute_system.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "meta/karma/karma_content.h"

namespace {

using engine::Log;

// perm_, grant_ and grantHandlers_ are keyed by this lower-case form, so lookups must go through
// it and handler names must be written in lower case.
std::string Key(std::string_view id) {
    std::string key(id);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Null without a save manager. Callers take that as having no run: balances read as 0 and changes
// are dropped.
SaveLoadDataManager::RunRuntime* RunMirror() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    return save ? &save->Runtime() : nullptr;
}

// Null without a save manager and also when Meta() itself gives null, so having a run does not
// imply having this record.
MetaSave* MetaRecord() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    return save ? save->Meta() : nullptr;
}

void RequestCheckpoint(SaveMode mode, bool immediate) {
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(mode, immediate);
}

// Adds in 64 bits, so 2147483647 + 5 stays at INT_MAX instead of overflowing; a negative sum
// becomes 0.
int SaturatingAdd(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, 0, INT_MAX));
}

// Whether the shop can sell the entry at all: its stat is known and, under Array pricing, it
// has costs.
bool Sellable(const PermanentEntry& entry) {
    // An entry whose stat has not been looked up yet passes this test; IndexCatalog sets the flag
    // when the lookup fails.
    if (entry.statUnknown) return false;
    return entry.pricing != PricingMode::Array || !entry.levelCosts.empty();
}

}  // namespace

// The ladder and catalog are loaded before the services are offered, so whoever obtains them finds
// the content in place. The id maps stay empty until Initialize.
void KarmaManager::OnSingletonAwake() {
    LoadContent();
    GameServices& services = GameServices::Current();
    services.Provide<IKarmaManager>(*this, *this);
    services.Provide<IKarmaUpgrades>(*this, *this);
}

void KarmaManager::OnSingletonDestroy() {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
        GameServices& services = runtime->Service<GameServices>();
        services.Withdraw<IKarmaManager>(*this);
        services.Withdraw<IKarmaUpgrades>(*this);
    }
}

// Without a content file or content root, the present ladder and catalog stay. A new catalog is
// only stored here; Initialize must run afterwards to index it.
void KarmaManager::LoadContent() {
    if (contentFile.empty() || engine::Application::contentRoot().empty()) return;
    DataLoadReport report;
    report.logTag = "[Karma] ";
    KarmaContent content =
        LoadKarmaContent(engine::Application::contentRoot(), contentFile, report);
    SetGradeTable(std::move(content.gradeTable));
    if (content.catalog) shopCatalog = std::move(content.catalog);
}

// Refuses an empty table because its methods throw std::logic_error. The stored grade is not
// recomputed here; it follows the new ladder at the next NormalizeKarma.
void KarmaManager::SetGradeTable(KarmaGradeTable table) {
    if (!table.IsValid()) {
        Log::Error("[Karma] KarmaGradeTable이 비어있습니다. SO를 지정하세요.");
        return;
    }
    gradeTable_ = std::move(table);
}

// ---- points and grades

void KarmaManager::Initialize(std::shared_ptr<KarmaShopCatalog> overrideCatalog,
                              bool normalizeKarma, bool rebuildHandlers) {
    // A null override keeps the catalog already held.
    if (overrideCatalog) shopCatalog = std::move(overrideCatalog);
    IndexCatalog();
    if (rebuildHandlers) RegisterGrantHandlers();
    if (normalizeKarma) {
        // Normalizes silently and raises the event separately, because NormalizeKarma returns
        // before its own event when there is no run; listeners then still hear 0 points.
        NormalizeKarma(false, false);
        OnKarmaChanged.Invoke(CurrentKarmaPoints());
    }
    initialized_ = true;
}

void KarmaManager::Reinitialize(std::shared_ptr<KarmaShopCatalog> overrideCatalog,
                                bool normalizeKarma) {
    initialized_ = false;
    Initialize(std::move(overrideCatalog), normalizeKarma, true);
}

// Keeps the catalog, the ladder and sources_. Initialize can therefore refill the maps without
// loading, and modifiers already applied can still be found and removed.
void KarmaManager::TearDown() {
    perm_.clear();
    grant_.clear();
    grantHandlers_.clear();
    initialized_ = false;
}

int KarmaManager::CurrentKarmaPoints() const {
    const auto* run = RunMirror();
    return run ? std::max(run->karmaPoints, 0) : 0;
}

int KarmaManager::CurrentKarmaGrade() const {
    const auto* run = RunMirror();
    return run ? std::max(run->karmaGrade, 0) : 0;
}

// With the default ladder, 75 points at grade 3 leave 75 - 60 = 15. The floor at 0 covers a stored
// grade higher than the points support: 5 points at grade 1 would give -5.
int KarmaManager::CurrentRemainderPoints() const {
    if (!RunMirror()) return 0;
    const long long remainder = static_cast<long long>(CurrentKarmaPoints()) -
                                gradeTable_.SumRequirementsUpTo(CurrentKarmaGrade());
    return static_cast<int>(std::max<long long>(remainder, 0));
}

int KarmaManager::CurrentGradeRequirement() const {
    return gradeTable_.GetRequirement(CurrentKarmaGrade());
}

// At 75 points and grade 3 this is 15 / 40 = 0.375. The result stays below 1 only while the stored
// grade matches the points.
float KarmaManager::CurrentFill01() const {
    const int requirement = CurrentGradeRequirement();
    if (requirement <= 0) return 0;
    return static_cast<float>(CurrentRemainderPoints()) / static_cast<float>(requirement);
}

// The points are the authority and the grade is derived from them, so code that changes
// karmaPoints must call this. The event precedes the checkpoint, so changes listeners make to the
// run are there when it is requested. Without a run there is neither event nor save.
void KarmaManager::NormalizeKarma(bool save, bool emitEvent) {
    auto* run = RunMirror();
    if (!run) return;
    const int grade = gradeTable_.ComputeGradeFromPoints(run->karmaPoints).grade;
    if (run->karmaGrade != grade) run->karmaGrade = grade;
    if (emitEvent) OnKarmaChanged.Invoke(run->karmaPoints);
    if (save) RequestCheckpoint(SaveMode::RuntimeAlways, saveImmediatelyOnKarmaChange);
}

// An amount of 0 or less is ignored, and a negative stored balance counts as 0 before adding.
void KarmaManager::AddKarmaPoints(int amount, bool save, bool emitEvent) {
    auto* run = RunMirror();
    if (amount <= 0 || !run) return;
    run->karmaPoints = SaturatingAdd(std::max(run->karmaPoints, 0), amount);
    NormalizeKarma(save, emitEvent);
}

// An amount of 0 or less succeeds at once, even without a run, and raises no event and saves
// nothing.
bool KarmaManager::TrySpendKarmaPoints(int amount, bool save, bool emitEvent) {
    if (amount <= 0) return true;
    auto* run = RunMirror();
    if (!run || CurrentKarmaPoints() < amount) return false;
    run->karmaPoints = CurrentKarmaPoints() - amount;
    NormalizeKarma(save, emitEvent);
    return true;
}

// Dropping grades also costs the points gathered above the current grade. With the default ladder,
// 75 points at grade 3 dropping one grade cost 15 + 60 - 30 = 45, which leaves 30, exactly the
// start of grade 2. The drop is capped at the current grade.
int KarmaManager::PointsCostToDropGrades(int gradeCost) const {
    if (gradeCost <= 0 || !RunMirror()) return 0;
    const int grade = CurrentKarmaGrade();
    const long long cost = static_cast<long long>(CurrentRemainderPoints()) +
                           gradeTable_.SumRequirementsUpTo(grade) -
                           gradeTable_.SumRequirementsUpTo(grade - std::min(gradeCost, grade));
    return static_cast<int>(std::clamp<long long>(cost, 0, INT_MAX));
}

bool KarmaManager::TrySpendKarmaGrades(int gradeCost, bool save, bool emitEvent) {
    if (gradeCost <= 0) return true;
    auto* run = RunMirror();
    if (!run || CurrentKarmaGrade() < gradeCost) return false;
    // Has to be worked out before karmaPoints changes, since it is derived from the current points
    // and grade.
    const int cost = PointsCostToDropGrades(gradeCost);
    run->karmaPoints = std::max(CurrentKarmaPoints() - cost, 0);
    NormalizeKarma(save, emitEvent);
    return true;
}

// Needs a run even for a cost of 0, unlike TrySpendKarmaGrades, which accepts that without one.
bool KarmaManager::CanAffordGrades(int gradeCost) const {
    return RunMirror() && CurrentKarmaGrade() >= std::max(gradeCost, 0);
}

// ---- the shop

void KarmaManager::IndexCatalog() {
    // The maps are rebuilt from nothing and share their entries with the catalog, so the stat
    // results written below land on the catalog's own entries.
    perm_.clear();
    grant_.clear();
    if (!shopCatalog) return;
    for (const auto& entry : shopCatalog->permanents) {
        if (!entry) continue;
        const std::string key = Key(entry->id);
        if (perm_.count(key)) Log::Warning("[Karma] Duplicate permanent id: ", entry->id);
        perm_[key] = entry;
        // Either flag means the lookup was already done, so indexing again does not repeat the
        // warning about an unknown stat.
        if (entry->parsed || entry->statUnknown) continue;
        if (std::optional<StatType> stat = ParseStatId(entry->statId)) {
            entry->parsedStat = *stat;
            entry->parsed = true;
        } else {
            entry->statUnknown = true;
            Log::Warning("[Karma] Unknown StatType '", entry->statId, "' for permanent '",
                         entry->id, "'.");
        }
    }
    for (const auto& entry : shopCatalog->grants) {
        if (!entry) continue;
        const std::string key = Key(entry->id);
        if (grant_.count(key)) Log::Warning("[Karma] Duplicate grant id: ", entry->id);
        grant_[key] = entry;
    }
}

void KarmaManager::RegisterGrantHandlers() {
    // The handlers look up the run or the item manager when called, not when registered, so
    // neither has to exist yet.
    grantHandlers_.clear();
    grantHandlers_["shield"] = [](int quantity) {
        auto* run = RunMirror();
        if (!run) return;
        run->player1.shield = SaturatingAdd(std::max(run->player1.shield, 0), quantity);
        RequestCheckpoint(SaveMode::AutoRuntimeIfInRun, false);
    };
    grantHandlers_["key"] = [](int quantity) {
        if (auto* items = Neighbour<IItemManager>()) items->AddKeys(quantity);
    };
    grantHandlers_["pickaxe"] = [](int quantity) {
        if (auto* items = Neighbour<IItemManager>()) items->AddPickaxes(quantity);
    };
    grantHandlers_["gold"] = [](int quantity) {
        if (auto* items = Neighbour<IItemManager>()) items->AddGold(quantity);
    };
}

int KarmaManager::GetPermLevel(const std::string& id) const {
    const MetaSave* meta = MetaRecord();
    if (!meta) return 0;
    // Compares without regard to case, in line with the lower-case keys of the catalog maps. An id
    // without a record is at level 0.
    for (const PermLevelKarmaValue& record : meta->permanentLevels)
        if (engine::EqualsIgnoringCase(record.id, id)) return record.level;
    return 0;
}

// Does nothing without a meta record, which is why TryBuyPermanent checks for one before taking
// payment. An existing record also takes over the caller's spelling of the id.
void KarmaManager::SetPermLevel(const std::string& id, int level) {
    MetaSave* meta = MetaRecord();
    if (!meta) return;
    for (PermLevelKarmaValue& record : meta->permanentLevels)
        if (engine::EqualsIgnoringCase(record.id, id)) {
            record = {id, level};
            return;
        }
    meta->permanentLevels.push_back({id, level});
}

const PermanentEntry* KarmaManager::FindPermanent(const std::string& id) const {
    auto it = perm_.find(Key(id));
    return it == perm_.end() ? nullptr : it->second.get();
}

const GrantEntry* KarmaManager::FindGrant(const std::string& id) const {
    auto it = grant_.find(Key(id));
    return it == grant_.end() ? nullptr : it->second.get();
}

bool KarmaManager::IsPermanentMaxed(const std::string& permanentId) const {
    const PermanentEntry* entry = FindPermanent(permanentId);
    if (!entry) return false;
    // Reporting an entry that cannot be sold as maxed keeps it off the shop's list and makes
    // TryBuyPermanent refuse it. An unknown id is not maxed.
    if (!Sellable(*entry)) return true;
    return GetPermLevel(permanentId) >= entry->ComputedMaxLevel();
}

// 0 can mean an unknown id, a maxed upgrade or a free level, so it does not show that a purchase
// is possible; ask IsPermanentMaxed first.
int KarmaManager::GetNextCost(const std::string& permanentId) const {
    const PermanentEntry* entry = FindPermanent(permanentId);
    if (!entry) return 0;
    const int level = GetPermLevel(permanentId);
    if (level >= entry->ComputedMaxLevel()) return 0;
    return entry->CostAtLevel(level);
}

int KarmaManager::GetGrantCost(const std::string& grantId) const {
    const GrantEntry* entry = FindGrant(grantId);
    return entry ? entry->cost : 0;
}

// The pointers are borrowed from the catalog's entries and must not be kept once the catalog is
// replaced.
std::vector<const PermanentEntry*> KarmaManager::GetVisiblePermanentsForShop() const {
    std::vector<const PermanentEntry*> visible;
    if (!shopCatalog) return visible;
    for (const auto& entry : shopCatalog->permanents)
        if (entry && !IsPermanentMaxed(entry->id)) visible.push_back(entry.get());
    return visible;
}

bool KarmaManager::CanStoreMetaRecord() const {
    return MetaRecord() != nullptr;
}

bool KarmaManager::TryBuyPermanent(const std::string& permanentId) {
    const PermanentEntry* entry = FindPermanent(permanentId);
    if (!entry) return false;
    if (!entry->parsed && !entry->statUnknown) IndexCatalog();
    // Everything that can refuse the purchase is tested before the grades are spent, because
    // nothing below gives them back.
    if (IsPermanentMaxed(permanentId) || !CanStoreMetaRecord()) return false;
    // Spends without saving, so that one checkpoint below covers both the payment and the new
    // level. OnKarmaChanged fires here, while the level is still the old one; OnShopStateChanged
    // follows once both are updated.
    if (!TrySpendKarmaGrades(GetNextCost(permanentId), false, true)) return false;
    SetPermLevel(permanentId, GetPermLevel(permanentId) + 1);
    RequestCheckpoint(SaveMode::RuntimeAlways, true);
    permanentChanged_.Invoke();
    OnShopStateChanged.Invoke();
    return true;
}

bool KarmaManager::TryBuyGrant(const std::string& grantId, int quantity, int priceOverride) {
    const GrantEntry* entry = FindGrant(grantId);
    if (!entry || !CanStoreMetaRecord()) return false;
    // A negative override selects the catalog cost, while an override of 0 makes the grant free.
    const int price = priceOverride >= 0 ? priceOverride : entry->cost;
    if (!TrySpendKarmaGrades(price, false, true)) return false;
    // A negative quantity asks for the entry's default, at least 1. An explicit 0 is stored as it
    // is and counts as 1 when consumed.
    if (quantity < 0) quantity = std::max(entry->defaultQuantity, 1);
    MetaRecord()->pendingGrants.push_back({grantId, quantity});
    // The spent grades live in the run: saving only the meta record would give them back
    // when the saved run is continued.
    RequestCheckpoint(SaveMode::RuntimeAlways, true);
    return true;
}

void KarmaManager::ApplyPermanentUpgradesTo(AttributeSystem* stats) {
    if (!stats) return;
    // Earlier modifiers are removed first, so repeated calls do not stack. Walking sources_
    // instead of the saved levels also clears upgrades that no longer have a level. The addresses
    // of each pair identify its modifiers, so they must stay the same between calls.
    for (const auto& [key, pair] : sources_) {
        (void)key;
        stats->RemoveAllModifiersFromSource(&pair[0]);
        stats->RemoveAllModifiersFromSource(&pair[1]);
    }
    if (const MetaSave* meta = MetaRecord()) {
        for (const PermLevelKarmaValue& record : meta->permanentLevels) {
            if (record.level <= 0) continue;
            auto it = perm_.find(Key(record.id));
            // A saved level whose id is not in the catalog, or whose stat is unknown, gives no
            // modifier, but its record stays in the save.
            if (it == perm_.end() || !it->second->parsed) continue;
            const PermanentEntry& entry = *it->second;
            SourcePair& sources = sources_[it->first];
            const float level = static_cast<float>(record.level);
            // Each upgrade adds one modifier for all its levels: 2 per level at level 3 is a
            // single 6. A total of 0 adds none.
            if (const float flat = entry.perLevelFlat * level; flat != 0)
                stats->AddModifier(entry.parsedStat,
                                   StatModifier(flat, ModifierType::Const, &sources[0]));
            if (const float percent = entry.perLevelPercent * level; percent != 0)
                stats->AddModifier(entry.parsedStat,
                                   StatModifier(percent, ModifierType::Percent, &sources[1]));
        }
    }
    // Stands outside the meta check because the removal above can change the stats even when
    // nothing is added.
    stats->SetDirty();
}

void KarmaManager::ConsumePendingGrantsAtRunStart() {
    MetaSave* meta = MetaRecord();
    if (!meta || meta->pendingGrants.empty()) return;
    // The handlers may save; the list is taken first so nothing is consumed twice.
    std::vector<OneRunGrantSave> pending = std::move(meta->pendingGrants);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    meta->pendingGrants.clear();
    for (const OneRunGrantSave& record : pending) {
        auto it = grantHandlers_.find(Key(record.grantId));
        if (it == grantHandlers_.end()) {
            Log::Warning("[Karma] No grant handler for '", record.grantId, "'.");
            continue;
        }
        // The floor of 1 applies to stored quantities of 0 or less.
        it->second(std::max(record.quantity, 1));
    }
    // The grant list belongs to the meta record, so a meta-only checkpoint is enough to store that
    // it is now empty.
    RequestCheckpoint(SaveMode::MetaOnly, false);
}
