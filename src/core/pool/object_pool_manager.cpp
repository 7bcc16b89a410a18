/*
 * Keeps a queue of idle instances for each template, keyed by the template's address, with a
 * parent object to hold them. Both Get overloads reuse an idle instance or instantiate one, place
 * and activate it, and tag it with its template; Return reads that tag to find the queue again.
 * Initialize creates pools for the templates named in the databases, while others get theirs at
 * their first Get. ClearAll empties the manager, and the next use sets it up again.
 */
#include "core/pool/object_pool_manager.h"

#include <algorithm>

#include "core/data/base_effect_database.h"
#include "core/data/data_manager.h"
#include "core/data/effect.h"
#include "core/data/enemy_database.h"
#include "core/data/item_database.h"
#include "core/data/player_database.h"
#include "core/pool/pool_key_holder.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

namespace {

// The registry without the missing-instance error: pools of plain templates work without
// one, and the take-by-id reports its own missing data.
DataManager* FindRegistry() {
    // The fallback search includes inactive objects, so a registry that is not available as the
    // singleton can still be found.
    if (DataManager* registry = DataManager::TryGetInstance()) return registry;
    return engine::FindFirstObjectByType<DataManager>(engine::FindInactive::Include);
}

}  // namespace

// Only the folders are made here; the pools wait until Initialize runs, at the latest on first
// use.
void ObjectPoolManager::OnSingletonAwake() {
    EnsureFolders();
}

void ObjectPoolManager::EnsureFolders() {
    // An empty or dead reference gets a new folder, so repeated calls create nothing extra and a
    // destroyed folder is replaced.
    auto ensure = [this](engine::Ref<engine::GameObject>& folder, const char* name) {
        if (!folder) folder = &engine::Runtime::Current().CreateGameObject(name, &gameObject());
    };
    ensure(itemParent, "Items");
    ensure(effectParent, "Effects");
    ensure(characterParent, "Characters");
}

void ObjectPoolManager::EnsureReady() {
    // Checked even when already initialized, because a folder may have been destroyed since.
    EnsureFolders();
    if (!IsInitialized) Initialize();
}

void ObjectPoolManager::Initialize() {
    if (IsInitialized) return;
    poolDictionary_.clear();
    parentDictionary_.clear();
    poolOrder_.clear();
    EnsureFolders();

    // Without a registry no pools are created here, yet the manager still counts as initialized.
    // Templates then get their pools at their first Get.
    if (DataManager* registry = FindRegistry()) {
        if (registry->ItemDB && registry->ItemDB->commonItemObjectPrefab)
            RegisterTemplate(registry->ItemDB->commonItemObjectPrefab, itemParent.get());
        for (const EffectDatabaseMapping& mapping : registry->effectDatabases) {
            if (!mapping.database) continue;
            for (const std::shared_ptr<Effect>& effect : mapping.database->effects)
                if (effect && effect->effectPrefab)
                    RegisterTemplate(effect->effectPrefab, effectParent.get());
        }
        if (registry->EnemyDB) {
            registry->EnemyDB->Initialize();
            for (const EnemyData& enemy : registry->EnemyDB->enemies)
                if (enemy.prefab) RegisterTemplate(enemy.prefab, characterParent.get());
        }
        if (registry->PlayerDB) {
            registry->PlayerDB->Initialize();
            for (const PlayerData& player : registry->PlayerDB->players)
                if (player.prefab) RegisterTemplate(player.prefab, characterParent.get());
        }
    }
    IsInitialized = true;
}

void ObjectPoolManager::RegisterTemplate(const engine::ObjectTemplate* objectTemplate,
                                         engine::GameObject* folder) {
    EnsureFolders();
    // A repeated registration is ignored, so a template shared by several data entries keeps the
    // folder it was first given.
    if (!objectTemplate || poolDictionary_.contains(objectTemplate)) return;
    // Indexing inserts an empty queue, which is what marks the template as registered.
    poolDictionary_[objectTemplate];
    engine::GameObject& parent = engine::Runtime::Current().CreateGameObject(
        objectTemplate->name() + "_Pool", folder ? folder : &gameObject());
    parentDictionary_[objectTemplate] = &parent;
    // ClearAll walks this list, so pools are torn down in registration order.
    poolOrder_.push_back(objectTemplate);
}

engine::GameObject& ObjectPoolManager::PoolParent(const engine::ObjectTemplate& objectTemplate) {
    engine::Ref<engine::GameObject>& parent = parentDictionary_[&objectTemplate];
    // Someone destroyed the pool parent while the pool lives: a new one under the manager
    // keeps idle instances out of the scenes rather than loose at the root.
    if (!parent)
        parent = &engine::Runtime::Current().CreateGameObject(objectTemplate.name() + "_Pool",
                                                              &gameObject());
    return *parent;
}

// Works from the front, so the instance that has been idle longest goes first. With [destroyed, A,
// B] queued, the destroyed entry is dropped, A is returned and B stays. `position` affects only a
// new instance; a reused one comes back inactive where it was left, and the caller must place and
// activate it.
engine::GameObject& ObjectPoolManager::TakeOrCreate(const engine::ObjectTemplate& objectTemplate,
                                                    engine::Vec3 position) {
    std::deque<engine::Ref<engine::GameObject>>& queue = poolDictionary_[&objectTemplate];
    while (!queue.empty()) {
        engine::Ref<engine::GameObject> idle = queue.front();
        queue.pop_front();
        // An idle instance destroyed by someone else is skipped, never handed out.
        if (!idle) continue;
        // Cleared on the way out, so the next Return need not search the queue for a duplicate.
        if (auto* holder = idle->GetComponent<PoolKeyHolder>()) holder->idleInPool_ = false;
        return *idle;
    }
    engine::GameObject& made = engine::Runtime::Current().Instantiate(objectTemplate, position,
                                                                      &PoolParent(objectTemplate));
    made.SetName(objectTemplate.name());
    return made;
}

// The tag is what lets Return recognise the instance; without it the object would be destroyed
// instead of pooled. It stores the template's address, so the template must outlive its instances.
void ObjectPoolManager::Key(engine::GameObject& instance,
                            const engine::ObjectTemplate& objectTemplate) {
    PoolKeyHolder* holder = instance.GetComponent<PoolKeyHolder>();
    if (!holder) holder = &instance.AddComponent<PoolKeyHolder>();
    holder->PrefabKey = &objectTemplate;
}

engine::GameObject* ObjectPoolManager::Get(const engine::ObjectTemplate* objectTemplate,
                                           engine::Vec3 position, float rotation) {
    EnsureReady();
    if (!objectTemplate) return nullptr;
    // A template that no database named gets its pool here, directly under the manager.
    if (!poolDictionary_.contains(objectTemplate)) RegisterTemplate(objectTemplate, nullptr);
    engine::GameObject& instance = TakeOrCreate(*objectTemplate, position);
    // Set again for reused instances, and before activation so that they do not become active at
    // their old spot. The parent is not changed, so the instance remains under its pool's parent
    // while in use.
    instance.transform().SetPosition(position);
    instance.transform().SetRotation(rotation);
    instance.SetActive(true);
    Key(instance, *objectTemplate);
    return &instance;
}

engine::GameObject* ObjectPoolManager::Get(const engine::ObjectTemplate* objectTemplate,
                                           engine::Transform* parent) {
    EnsureReady();
    if (!objectTemplate) {
        engine::Log::Error("UI Prefab이 null입니다.");
        return nullptr;
    }
    // Unlike the overload that takes a position, this one files an unknown template under the
    // effects folder.
    if (!poolDictionary_.contains(objectTemplate))
        RegisterTemplate(objectTemplate, effectParent.get());
    engine::GameObject& instance =
        TakeOrCreate(*objectTemplate, parent ? parent->position() : engine::Vec3{});
    engine::Transform& transform = instance.transform();
    transform.SetParent(parent, false);
    // Clears whatever pose the last use left, so the instance sits at the parent's origin with no
    // rotation and unit scale.
    transform.SetLocalPosition({});
    transform.SetLocalRotation(0);
    transform.SetLocalScale(engine::Vec3::One());
    instance.SetActive(true);
    Key(instance, *objectTemplate);
    return &instance;
}

// Resolves a kind and id to a template without taking an instance. A missing category, unknown id
// or unassigned prefab is logged and gives null; DataKind::Other has no database and ends as an
// unknown id.
const engine::ObjectTemplate* ObjectPoolManager::FindPoolPrefab(
    DataKind kind, const std::string& typeName, int id, std::optional<EffectCategory> category) {
    EnsureReady();
    const IPoolableData* data = nullptr;
    const Effect* effect = nullptr;
    // Must come before the switch, which dereferences the category for effects.
    if (kind == DataKind::Effect && !category) {
        engine::Log::Error("Effect를 가져오려면 반드시 'EffectCategory'를 전달해야 합니다.");
        return nullptr;
    }
    if (kind != DataKind::Other) {
        if (DataManager* registry = DataManager::Instance()) {
            switch (kind) {
                case DataKind::Effect:
                    if (BaseEffectDatabase* database = registry->GetEffectDB(*category))
                        data = effect = database->GetEffectByID(id);
                    break;
                case DataKind::Item:
                    if (registry->ItemDB) data = registry->ItemDB->GetItemByID(id);
                    break;
                case DataKind::Enemy:
                    if (registry->EnemyDB) data = registry->EnemyDB->GetEnemyByID(id);
                    break;
                case DataKind::Player:
                    if (registry->PlayerDB) data = registry->PlayerDB->GetPlayerByID(id);
                    break;
                case DataKind::Other:
                    break;
            }
        }
    }
    if (!data) {
        engine::Log::Error("타입 '", typeName, "'에서 ID '", id, "'를 찾을 수 없습니다.");
        return nullptr;
    }
    const engine::ObjectTemplate* prefab = data->PoolPrefab();
    if (!prefab) {
        engine::Log::Error("ID '", id, "'를 가진 '", typeName,
                           "' 데이터에 프리팹이 할당되지 않았습니다.");
        return nullptr;
    }
    // The sound belongs to the lookup, so finding an effect's prefab plays it even if no instance
    // is taken afterwards. Without a sound manager it is skipped.
    if (effect && !effect->soundEffect.empty())
        if (ISoundManager* sound = Neighbour<ISoundManager>())
            sound->PlaySFX(effect->soundEffect, 1);
    return prefab;
}

void ObjectPoolManager::Return(engine::GameObject* object) {
    if (!object || !object->alive()) return;
    EnsureReady();
    PoolKeyHolder* holder = object->GetComponent<PoolKeyHolder>();
    // An object without a tag has no queue to go to, so it is destroyed rather than left in the
    // scene.
    if (!holder || !holder->PrefabKey) {
        engine::Log::Warning("'", object->name(), "'은(는) 풀링된 오브젝트가 아니므로 파괴합니다.");
        engine::Runtime::Current().Destroy(*object);
        return;
    }
    // The pool can be gone while the tag remains, for example after ClearAll, since EnsureReady
    // brings back only the pools of database templates.
    auto pool = poolDictionary_.find(holder->PrefabKey);
    if (pool == poolDictionary_.end()) {
        engine::Log::Warning("'", holder->PrefabKey->name(),
                             "'에 해당하는 풀이 존재하지 않습니다.");
        engine::Runtime::Current().Destroy(*object);
        return;
    }
    // A second return would queue the instance twice and hand it out to two callers.
    if (holder->idleInPool_ &&
        std::find(pool->second.begin(), pool->second.end(),
                  engine::Ref<engine::GameObject>(object)) != pool->second.end()) {
        engine::Log::Warning("'", object->name(),
                             "'은(는) 이미 풀에 반환된 오브젝트이므로 무시합니다.");
        return;
    }
    // Deactivated before it is queued, so an idle instance is not left running under the pool's
    // parent.
    object->SetActive(false);
    object->transform().SetParent(&PoolParent(*holder->PrefabKey).transform(), true);
    pool->second.push_back(object);
    holder->idleInPool_ = true;
}

void ObjectPoolManager::ReturnAllIn(engine::Transform* root) {
    if (!root) return;
    // Collected first: returning moves objects out of the hierarchy being walked.
    std::vector<engine::Ref<PoolKeyHolder>> holders;
    for (PoolKeyHolder* holder : root->gameObject().GetComponentsInChildren<PoolKeyHolder>(true))
        holders.emplace_back(holder);
    // Return destroys objects it cannot pool, which may take nested holders with them, so each
    // reference is tested again before use.
    for (const engine::Ref<PoolKeyHolder>& holder : holders)
        if (holder) Return(&holder->gameObject());
}

void ObjectPoolManager::ClearAll() {
    engine::Runtime& runtime = engine::Runtime::Current();
    // Idle instances go first, while the queues still list them; the pool parents follow.
    for (const engine::ObjectTemplate* key : poolOrder_)
        for (const engine::Ref<engine::GameObject>& idle : poolDictionary_[key])
            if (idle) runtime.Destroy(*idle);
    poolDictionary_.clear();
    for (const engine::ObjectTemplate* key : poolOrder_)
        if (const engine::Ref<engine::GameObject>& parent = parentDictionary_[key]; parent)
            runtime.Destroy(*parent);
    parentDictionary_.clear();
    poolOrder_.clear();
    // Makes the next EnsureReady scan the databases again.
    IsInitialized = false;
}

// Nullopt means the template has no pool, while 0 means a pool with nothing idle. Destroyed
// instances still queued are not counted, so [destroyed, A] gives 1.
std::optional<size_t> ObjectPoolManager::IdleCount(
    const engine::ObjectTemplate* objectTemplate) const {
    auto pool = poolDictionary_.find(objectTemplate);
    if (pool == poolDictionary_.end()) return std::nullopt;
    return static_cast<size_t>(std::count_if(pool->second.begin(), pool->second.end(),
                                             [](const auto& idle) { return idle != nullptr; }));
}

// Null when the template has no pool or its parent was destroyed. Unlike PoolParent, this does not
// create a replacement.
engine::GameObject* ObjectPoolManager::PoolParentOf(
    const engine::ObjectTemplate* objectTemplate) const {
    auto parent = parentDictionary_.find(objectTemplate);
    return parent == parentDictionary_.end() ? nullptr : parent->second.get();
}
