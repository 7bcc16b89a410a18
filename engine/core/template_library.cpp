/*
 * Turns a JSON description of an object tree into a template in two stages. Plan walks the
 * document depth first, checks it and swaps component type names for the factory's callables,
 * giving either a NodePlan tree or the first error. BuildNode later replays that tree onto a root
 * object each time the template is built, reading neither the document nor the factory again.
 * TemplateFromJson joins the two: the finished plan is const and shared by the callable it hands
 * to ObjectTemplate.
 */
#include "engine/core/template_library.h"

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/util/log.h"
#include "engine/util/text.h"

namespace engine {

// Registering a name again replaces its kind. Plans made before that keep the callable they
// copied.
void ComponentFactory::Register(std::string typeName, Add add, Check check) {
    kinds_[std::move(typeName)] = Kind{std::move(add), std::move(check)};
}

// The map compares with std::less<>, so a string_view is looked up without building a string. Map
// nodes do not move, so the pointer survives later registrations of other names.
const ComponentFactory::Kind* ComponentFactory::Find(std::string_view typeName) const {
    auto it = kinds_.find(typeName);
    return it == kinds_.end() ? nullptr : &it->second;
}

namespace {

// One object of the template, resolved against the factory at load time.
struct NodePlan {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag;
    Vec3 localPosition;
    std::vector<std::pair<ComponentFactory::Add, Json>> components;
    std::vector<NodePlan> children;
};

// An empty path means the root, and its part is dropped: "rooms/torch.json: expected an object".
std::string At(std::string_view source, const std::string& path, const std::string& message) {
    return std::string(source) + ": " + (path.empty() ? "" : path + ": ") + message;
}

std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

Result<NodePlan> Plan(const Json& node, const ComponentFactory& factory, std::string_view source,
                      const std::string& path, bool isRoot) {
    if (!node.is_object()) return Error(At(source, path, "expected an object"));
    NodePlan plan;
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty())
        return Error(At(source, Join(path, "name"), "a non-empty string is required"));
    plan.name = name->get<std::string>();

    if (auto a = node.find("active"); a != node.end()) {
        if (!a->is_boolean())
            return Error(At(source, Join(path, "active"), "expected true or false"));
        plan.active = a->get<bool>();
    }
    if (auto l = node.find("layer"); l != node.end()) {
        // The integer test comes first, so 2.5 is refused rather than cut to 2.
        if (!l->is_number_integer() || l->get<int>() < 0 || l->get<int>() > 31)
            return Error(At(source, Join(path, "layer"), "expected a whole number from 0 to 31"));
        plan.layer = l->get<int>();
    }
    if (auto t = node.find("tag"); t != node.end()) {
        if (!t->is_string()) return Error(At(source, Join(path, "tag"), "expected a string"));
        plan.tag = t->get<std::string>();
    }
    if (auto p = node.find("position"); p != node.end()) {
        if (isRoot)
            return Error(At(source, Join(path, "position"),
                            "the root is placed where it is instantiated; only children have one"));
        if (!p->is_array() || p->size() < 2 || p->size() > 3)
            return Error(At(source, Join(path, "position"), "expected [x, y] or [x, y, z]"));
        // Starts at zero so that a two-number position gets z = 0: [0, 0.5] becomes (0, 0.5, 0).
        float xyz[3] = {0, 0, 0};
        for (size_t i = 0; i < p->size(); ++i) {
            if (!(*p)[i].is_number())
                return Error(At(source, Join(path, "position"), "coordinates must be numbers"));
            xyz[i] = (*p)[i].get<float>();
        }
        plan.localPosition = {xyz[0], xyz[1], xyz[2]};
    }
    if (auto cs = node.find("components"); cs != node.end()) {
        if (!cs->is_array())
            return Error(At(source, Join(path, "components"), "expected an array"));
        for (size_t i = 0; i < cs->size(); ++i) {
            std::string cpath = Join(path, "components[" + std::to_string(i) + "]");
            const Json& c = (*cs)[i];
            if (!c.is_object()) return Error(At(source, cpath, "expected an object"));
            auto type = c.find("type");
            if (type == c.end() || !type->is_string())
                return Error(At(source, cpath + ".type", "a component type name is required"));
            const ComponentFactory::Kind* kind = factory.Find(type->get<std::string>());
            if (!kind)
                return Error(
                    At(source, cpath + ".type",
                       "unknown component type " + Quoted(type->get_ref<const std::string&>())));
            // Works on a copy because the document is const. With "type" taken out, check and add
            // receive just the component's fields.
            Json fields = c;
            fields.erase("type");
            // The check is optional, and calling an empty std::function would throw. A kind
            // without one can report bad fields no earlier than BuildNode.
            if (kind->check) {
                JsonReadReport report;
                kind->check(fields, report);
                // What is merely logged while building is an error here, and the first warning
                // stands for the rest.
                if (!report.Clean()) return Error(At(source, cpath, report.warnings.front()));
            }
            // Copies the callable, so the plan holds no pointer into the factory.
            plan.components.emplace_back(kind->add, std::move(fields));
        }
    }
    if (auto ch = node.find("children"); ch != node.end()) {
        if (!ch->is_array()) return Error(At(source, Join(path, "children"), "expected an array"));
        for (size_t i = 0; i < ch->size(); ++i) {
            auto child = Plan((*ch)[i], factory, source,
                              Join(path, "children[" + std::to_string(i) + "]"), false);
            // Passed up unchanged, since the path handed down already made the message complete.
            if (!child) return child.error();
            plan.children.push_back(std::move(child).value());
        }
    }
    return plan;
}

// Leaves the name, position and active state of `object` alone: the loop over children sets them
// for each child before recursing, and for the root they are outside this function. An object's
// own components are added before its planned children exist, so a component cannot find those
// children while it is being added.
void BuildNode(const NodePlan& plan, GameObject& object, const std::string& source) {
    object.SetLayer(plan.layer);
    if (!plan.tag.empty()) object.SetTag(plan.tag);
    for (const auto& [add, fields] : plan.components) {
        // A fresh report for each component keeps warnings from being logged twice. They do not
        // stop the build.
        JsonReadReport report;
        add(object, fields, report);
        for (const auto& w : report.warnings)
            Log::Warning("[Template] ", source, ": ", w);
    }
    for (const NodePlan& childPlan : plan.children) {
        GameObject& child = CreateGameObject(childPlan.name, &object);
        child.transform().SetLocalPosition(childPlan.localPosition);
        // Switched off before the recursion, so the child's components are added to an object that
        // is already inactive.
        if (!childPlan.active) child.SetActive(false);
        BuildNode(childPlan, child, source);
    }
}

}  // namespace

Result<ObjectTemplate> TemplateFromJson(const Json& document, const ComponentFactory& factory,
                                        std::string_view source) {
    auto plan = Plan(document, factory, source, "", true);
    if (!plan) return plan.error();
    // Copies of the callable below share this one plan instead of copying the tree, and the last
    // of them frees it.
    auto shared = std::make_shared<const NodePlan>(std::move(plan).value());
    // `source` is a view whose text may be gone by the time the template is built, so the callable
    // keeps its own string.
    std::string sourceName(source);
    return ObjectTemplate(
        shared->name,
        [shared, sourceName](GameObject& root) { BuildNode(*shared, root, sourceName); },
        shared->active);
}

}  // namespace engine
