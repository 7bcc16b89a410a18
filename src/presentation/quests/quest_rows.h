#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "meta/quests/quest_catalog.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace QuestSystem {

class QuestUIController;

// One reward cell of a row: the amount as a number.
class RewardSlotUI : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> amountText;
    void Setup(const QuestRewardData* reward);
};

// The parts every list row has; rows are laid out in code, one under the other.
class QuestRowParts : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::GameObject> completedBadge;
    engine::Ref<engine::GameObject> lockedBadge;
    engine::Ref<engine::ui::Button> claimButton;
    engine::Ref<engine::GameObject> rewardParent;

  protected:
    // Builds the row's parts under `row`, `height` canvas units tall, at position `index`.
    static void BuildParts(QuestRowParts& row, engine::GameObject& object, int index, float height);
    void ShowTexts(const std::string& titleKey, const std::string& descriptionKey,
                   const std::string& icon);
    void ShowReward(const QuestRewardData* reward);
    void ShowProgress(int value, int target);
};

class QuestSlotUI : public QuestRowParts {
  public:
    static QuestSlotUI& Create(engine::GameObject& parent, int index, float height);
    void Setup(const QuestData* questData, QuestUIController* controller);
    void Refresh();
    const QuestData* data() const { return questData_; }

  private:
    const QuestData* questData_ = nullptr;
    engine::Ref<QuestUIController> controller_;
};

class AchievementSlotUI : public QuestRowParts {
  public:
    engine::Ref<engine::GameObject> tierCompletedCheckmark;

    static AchievementSlotUI& Create(engine::GameObject& parent, int index, float height);
    void Setup(const AchievementData* achievementData, QuestUIController* controller);
    void Refresh();
    const AchievementData* data() const { return achievementData_; }

  private:
    const AchievementData* achievementData_ = nullptr;
    engine::Ref<QuestUIController> controller_;
};

// The text of a quest table entry; empty for an empty key or one the table lacks.
std::string QuestText(const std::string& key);

}  // namespace QuestSystem
