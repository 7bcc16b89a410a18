/*
 * Makes the two pool components available to template files by registering them with the component
 * factory under their type names. AutoReturnToPool gets two callbacks, one that adds the component
 * and fills it and one that only checks the fields; both run the same parser, so a check reports
 * what a real build would.
 */
#include "core/pool/pool_components.h"

#include <optional>
#include <string>

#include "core/pool/auto_return_to_pool.h"
#include "core/pool/pool_key_holder.h"

namespace {

std::optional<AutoReturnToPool::ReturnCondition> ParseCondition(const std::string& name) {
    using C = AutoReturnToPool::ReturnCondition;
    if (name == "ParticleSystem") return C::ParticleSystem;
    if (name == "LifeTime") return C::LifeTime;
    if (name == "ManualOnly") return C::ManualOnly;
    return std::nullopt;
}

// Reads the fields into `target` when given; reports every bad one.
void ReadAutoReturn(const engine::Json& fields, engine::JsonReadReport& report,
                    AutoReturnToPool* target) {
    // A bad value adds a warning and the loop goes on, so one pass reports every bad field and the
    // component keeps its earlier value there.
    for (const auto& [key, value] : fields.items()) {
        if (key == "condition") {
            std::optional<AutoReturnToPool::ReturnCondition> condition;
            if (value.is_string()) condition = ParseCondition(value.get<std::string>());
            if (!condition) {
                report.warnings.push_back(
                    "condition: expected \"ParticleSystem\", \"LifeTime\" or \"ManualOnly\"");
                continue;
            }
            if (target) target->condition = *condition;
        } else if (key == "lifeTime") {
            // The type test has to come first, because get throws on a value that is not a number.
            // 0 is accepted, -0.5 is not.
            if (!value.is_number() || value.get<double>() < 0) {
                report.warnings.push_back("lifeTime: expected a number of seconds, 0 or more");
                continue;
            }
            if (target) target->lifeTime = value.get<float>();
        } else if (!key.starts_with('_')) {
            // Names match exactly: "lifetime" is reported, while "_note" is passed over silently.
            report.warnings.push_back(key + ": unknown field");
        }
    }
}

}  // namespace

void RegisterPoolComponents(engine::ComponentFactory& factory) {
    factory.Register<PoolKeyHolder>("PoolKeyHolder");
    factory.Register(
        "AutoReturnToPool",
        [](engine::GameObject& object, const engine::Json& fields, engine::JsonReadReport& report) {
            ReadAutoReturn(fields, report, &object.AddComponent<AutoReturnToPool>());
        },
        [](const engine::Json& fields, engine::JsonReadReport& report) {
            ReadAutoReturn(fields, report, nullptr);
        });
}
