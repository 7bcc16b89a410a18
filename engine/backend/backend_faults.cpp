/*
 * Keeps two separate stores: a queue of scripted faults for each operation and one list of held
 * calls. A backend takes a fault with TakeNext as a call is made and, for a hang, passes Hold the
 * function that continues it. Release and ReleaseAll later run those functions through
 * ReleaseWhere.
 */
#include "engine/backend/backend_faults.h"

#include <algorithm>
#include <utility>

namespace engine {

std::string_view ToString(BackendOperation operation) {
    switch (operation) {
        case BackendOperation::Initialize:
            return "initialize";
        case BackendOperation::SignIn:
            return "sign-in";
        case BackendOperation::Save:
            return "save";
        case BackendOperation::Load:
            return "load";
        case BackendOperation::Delete:
            return "delete";
        case BackendOperation::CallFunction:
            return "call function";
    }
    return "unknown";
}

void BackendFaults::Append(BackendOperation operation, const BackendFault& fault, int calls) {
    // The enum value is the index, so kBackendOperationCount must grow with the enum.
    auto& queue = script_[size_t(operation)];
    // One entry is queued per affected call, behind those already scripted; a count of zero or
    // less adds nothing.
    for (int i = 0; i < calls; ++i)
        queue.push_back(fault);
}

void BackendFaults::FailNext(BackendOperation operation, BackendErrorKind error, int calls) {
    Append(operation, BackendFault{BackendFault::Kind::Fail, error, 0}, calls);
}

void BackendFaults::HangNext(BackendOperation operation, int calls) {
    // The error only fills the field here, as a hung call is resumed rather than failed.
    Append(operation, BackendFault{BackendFault::Kind::Hang, BackendErrorKind::NetworkError, 0},
           calls);
}

void BackendFaults::DelayNext(BackendOperation operation, double unscaledSeconds, int calls) {
    Append(operation,
           BackendFault{BackendFault::Kind::Delay, BackendErrorKind::NetworkError, unscaledSeconds},
           calls);
}

void BackendFaults::ClearScript() {
    for (auto& queue : script_)
        queue.clear();
}

size_t BackendFaults::scriptedCount(BackendOperation operation) const {
    return script_[size_t(operation)].size();
}

// Taking a fault uses it up, so this must run once per call; a second look would consume the next
// call's fault.
std::optional<BackendFault> BackendFaults::TakeNext(BackendOperation operation) {
    auto& queue = script_[size_t(operation)];
    if (queue.empty()) return std::nullopt;
    BackendFault fault = queue.front();
    queue.pop_front();
    return fault;
}

void BackendFaults::Hold(BackendOperation operation, std::function<void()> resume) {
    held_.push_back(HeldCall{operation, std::move(resume)});
}

size_t BackendFaults::heldCount(BackendOperation operation) const {
    return size_t(std::count_if(held_.begin(), held_.end(), [operation](const HeldCall& h) {
        return h.operation == operation;
    }));
}

int BackendFaults::ReleaseWhere(const std::function<bool(BackendOperation)>& match) {
    // Taken out first: a resumed call may make new calls that hang in turn.
    std::vector<HeldCall> released;
    // Both lists keep the order of holding. With Save, Load, Save held, releasing Save runs the
    // first and third, keeps Load and returns 2.
    std::vector<HeldCall> kept;
    for (HeldCall& call : held_)
        (match(call.operation) ? released : kept).push_back(std::move(call));
    // Put back before anything resumes, so a call that hangs again joins the kept ones and is not
    // run or counted in this pass.
    held_ = std::move(kept);
    for (HeldCall& call : released)
        if (call.resume) call.resume();
    return int(released.size());
}

int BackendFaults::Release(BackendOperation operation) {
    return ReleaseWhere([operation](BackendOperation op) { return op == operation; });
}

int BackendFaults::ReleaseAll() {
    return ReleaseWhere([](BackendOperation) { return true; });
}

}  // namespace engine
