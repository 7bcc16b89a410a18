#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/stats/karma_upgrades.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"
#include "meta/karma/karma_grade_table.h"
#include "meta/karma/karma_shop_catalog.h"

class SaveLoadDataManager;

// Karma points and grades of the run, and the karma shop's goods. The points and the grade
// live in the save manager's live run mirror (nothing is kept here between runs); the
// permanent levels and the pending one-run grants live in the save's meta record. The grade
// is always what the points reach: every change of the points, Initialize and a continued run
// recompute it, so a save whose grade disagrees with its points is mended on first use.
//
// Failing operations change nothing: a purchase checks that it can pay and that it can store
// what it sells (a save manager) before anything is spent.
class KarmaManager : public Singleton<KarmaManager>, public IKarmaManager, public IKarmaUpgrades {
  public:
    // Under the content root; empty: no file (the default grade table, no catalog).
    std::string contentFile;
    bool saveImmediatelyOnKarmaChange = true;
    TESSERA_FIELDS(contentFile, saveImmediatelyOnKarmaChange)

    std::shared_ptr<KarmaShopCatalog> shopCatalog;

    // Raised with the current points after they or the grade were normalized.
    engine::Delegate<void(int points)> OnKarmaChanged;
    // Raised after a permanent upgrade was bought, then OnShopStateChanged.
    engine::Delegate<void()> OnShopStateChanged;

    const KarmaGradeTable& gradeTable() const { return gradeTable_; }
    // An empty table is refused with the error line of a missing table; the default stays.
    void SetGradeTable(KarmaGradeTable table);

    // ---- points and grades
    void Initialize(std::shared_ptr<KarmaShopCatalog> overrideCatalog, bool normalizeKarma,
                    bool rebuildHandlers);
    void Initialize(bool normalizeKarma, bool rebuildHandlers) override {
        Initialize(nullptr, normalizeKarma, rebuildHandlers);
    }
    void Reinitialize(std::shared_ptr<KarmaShopCatalog> overrideCatalog, bool normalizeKarma);
    void TearDown();
    bool IsInitialized() const { return initialized_; }

    // 0 without a run mirror; a negative stored value reads as 0.
    int CurrentKarmaPoints() const;
    int CurrentKarmaGrade() const;
    int CurrentRemainderPoints() const;
    int CurrentGradeRequirement() const;
    float CurrentFill01() const;
    int RequirementFor(int grade) const { return gradeTable_.GetRequirement(grade); }
    int SumRequirementsUpTo(int grade) const { return gradeTable_.SumRequirementsUpTo(grade); }
    KarmaGradeTable::GradeAndRemainder ComputeGradeFromPoints(int totalPoints) const {
        return gradeTable_.ComputeGradeFromPoints(totalPoints);
    }

    // The grade recomputed from the points; OnKarmaChanged when asked; a RuntimeAlways
    // checkpoint when asked. Nothing without a run mirror.
    void NormalizeKarma(bool save, bool emitEvent) override;
    // Adds a positive amount (saturating) and normalizes; nothing otherwise.
    void AddKarmaPoints(int amount, bool save, bool emitEvent);
    // True without a change for amount <= 0; false, changing nothing, without a run mirror
    // or with fewer points; otherwise subtracts and normalizes.
    bool TrySpendKarmaPoints(int amount, bool save, bool emitEvent);
    // The shop's charge: drops the grade by exactly gradeCost and the points to the new
    // grade's threshold. True without a change for gradeCost <= 0; false, changing nothing,
    // without a run mirror or with fewer grades.
    bool TrySpendKarmaGrades(int gradeCost, bool save, bool emitEvent);
    // The points that spending gradeCost grades removes; 0 for gradeCost <= 0 or without a
    // run mirror.
    int PointsCostToDropGrades(int gradeCost) const;
    bool CanAffordGrades(int gradeCost) const;
    bool CanAfford(int gradeCost) const { return CanAffordGrades(gradeCost); }

    // ---- the shop
    void IndexCatalog();
    void RegisterGrantHandlers();
    int GetPermLevel(const std::string& id) const;
    void SetPermLevel(const std::string& id, int level);
    int GetComputedMaxLevel(const PermanentEntry& entry) const { return entry.ComputedMaxLevel(); }
    // True for an entry at its ComputedMaxLevel and for one the shop cannot sell (an unknown
    // stat, Array pricing without costs); false for an id not in the catalog.
    bool IsPermanentMaxed(const std::string& permanentId) const;
    int GetNextCost(const std::string& permanentId) const;
    int GetGrantCost(const std::string& grantId) const;
    // The catalog's permanents that can still be bought, in catalog order.
    std::vector<const PermanentEntry*> GetVisiblePermanentsForShop() const;
    const PermanentEntry* FindPermanent(const std::string& id) const;
    const GrantEntry* FindGrant(const std::string& id) const;

    bool TryBuyPermanent(const std::string& permanentId);
    // quantity < 0: the entry's defaultQuantity (at least 1); priceOverride < 0: its cost.
    bool TryBuyGrant(const std::string& grantId, int quantity, int priceOverride);

    void ApplyPermanentUpgradesTo(AttributeSystem* stats) override;
    engine::Delegate<void()>& OnPermanentKarmaChanged() override { return permanentChanged_; }
    void ConsumePendingGrantsAtRunStart() override;

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    // One object per permanent and modifier type, so that a flat and a percent value, or two
    // upgrades of one stat, each keep their own modifier.
    struct SourceTag {
        char unused = 0;
    };
    using SourcePair = std::array<SourceTag, 2>;  // [Const, Percent]

    void LoadContent();
    bool CanStoreMetaRecord() const;

    KarmaGradeTable gradeTable_;
    std::map<std::string, std::shared_ptr<PermanentEntry>> perm_;  // lower-case ids
    std::map<std::string, std::shared_ptr<GrantEntry>> grant_;
    std::map<std::string, std::function<void(int)>> grantHandlers_;
    std::map<std::string, SourcePair> sources_;  // node-stable: the addresses are identities
    engine::Delegate<void()> permanentChanged_;
    bool initialized_ = false;
};
