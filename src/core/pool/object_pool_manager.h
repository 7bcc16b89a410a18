#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/data/effect_category.h"
#include "core/singleton.h"
#include "core/type_name.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/math/vec.h"

class Effect;
class Item;
class EnemyData;
class PlayerData;

// Hands out scene objects made from templates and takes them back: one queue of idle
// instances per template, reused before anything new is built.
//
// Under the manager's object: the folders "Items", "Effects" and "Characters"; under a
// folder, one "<template name>_Pool" object per template; under that, the idle instances,
// each named exactly as its template. An instance is either out (active, anywhere) or idle
// (inactive, under its pool parent, in its queue).
class ObjectPoolManager : public Singleton<ObjectPoolManager> {
  public:
    // The pools of the known templates exist.
    bool IsInitialized = false;
    // Folders of the pools; an empty one is created as a child of the manager.
    engine::Ref<engine::GameObject> itemParent;
    engine::Ref<engine::GameObject> effectParent;
    engine::Ref<engine::GameObject> characterParent;

    // Registers the pools of every template the data registry knows: the common item
    // template, every effect's template, every enemy's and player's template. Nothing when
    // already initialized.
    void Initialize();

    // An active instance at a world position and rotation (degrees about z), left under its
    // pool parent. Null for a null template.
    engine::GameObject* Get(const engine::ObjectTemplate* objectTemplate, engine::Vec3 position,
                            float rotation);
    // An active instance under `parent` at its local origin, unrotated, at scale one.
    engine::GameObject* Get(const engine::ObjectTemplate* objectTemplate,
                            engine::Transform* parent);

    // The instance of a data record found by id: T is Effect (a category is required), Item,
    // EnemyData or PlayerData. Null, with an error line, when nothing is found.
    template <class T>
    engine::GameObject* Get(int id, engine::Vec3 position, float rotation,
                            std::optional<EffectCategory> category = std::nullopt) {
        const engine::ObjectTemplate* prefab =
            FindPoolPrefab(KindOf<T>(), ShortTypeName<T>(), id, category);
        return prefab ? Get(prefab, position, rotation) : nullptr;
    }
    // The same under a parent, for T Effect or Item only; any other T finds nothing.
    template <class T>
    engine::GameObject* Get(int id, engine::Transform* parent,
                            std::optional<EffectCategory> category = std::nullopt) {
        DataKind kind = KindOf<T>();
        if (kind == DataKind::Enemy || kind == DataKind::Player) kind = DataKind::Other;
        const engine::ObjectTemplate* prefab =
            FindPoolPrefab(kind, ShortTypeName<T>(), id, category);
        return prefab ? Get(prefab, parent) : nullptr;
    }

    // Gives an instance back. An object that is not pooled, or whose pool is gone, is
    // destroyed with a warning; one that is already idle is left alone with a warning.
    void Return(engine::GameObject* object);
    // Returns every pooled instance under `root`, the root and inactive objects included.
    void ReturnAllIn(engine::Transform* root);
    // Destroys every pool: idle instances and pool parents. Instances that are out stay,
    // except those still under their pool parent (where the position form leaves them),
    // which go with it.
    void ClearAll();

    // The queue length of a template's pool; nullopt when it has no pool.
    std::optional<size_t> IdleCount(const engine::ObjectTemplate* objectTemplate) const;
    // The pool parent of a template; null when it has no pool.
    engine::GameObject* PoolParentOf(const engine::ObjectTemplate* objectTemplate) const;

  protected:
    void OnSingletonAwake() override;

  private:
    enum class DataKind { Effect, Item, Enemy, Player, Other };

    template <class T>
    static constexpr DataKind KindOf() {
        if constexpr (std::is_same_v<T, Effect>)
            return DataKind::Effect;
        else if constexpr (std::is_same_v<T, Item>)
            return DataKind::Item;
        else if constexpr (std::is_same_v<T, EnemyData>)
            return DataKind::Enemy;
        else if constexpr (std::is_same_v<T, PlayerData>)
            return DataKind::Player;
        else
            return DataKind::Other;
    }

    // Steps shared by both forms of the take-by-id: finds the record and its template and
    // plays an effect's sound. Null after logging why nothing can be handed out.
    const engine::ObjectTemplate* FindPoolPrefab(DataKind kind, const std::string& typeName, int id,
                                                 std::optional<EffectCategory> category);

    void EnsureFolders();
    void EnsureReady();
    void RegisterTemplate(const engine::ObjectTemplate* objectTemplate, engine::GameObject* folder);
    // An idle instance from the queue, or a new one under the pool parent at `position`;
    // inactive or active as built, not yet positioned or keyed.
    engine::GameObject& TakeOrCreate(const engine::ObjectTemplate& objectTemplate,
                                     engine::Vec3 position);
    engine::GameObject& PoolParent(const engine::ObjectTemplate& objectTemplate);
    static void Key(engine::GameObject& instance, const engine::ObjectTemplate& objectTemplate);

    std::map<const engine::ObjectTemplate*, std::deque<engine::Ref<engine::GameObject>>>
        poolDictionary_;
    std::map<const engine::ObjectTemplate*, engine::Ref<engine::GameObject>> parentDictionary_;
    // Templates in the order their pools were made, so ClearAll tears down in a fixed order.
    std::vector<const engine::ObjectTemplate*> poolOrder_;
};
