/*
 * Maps an error kind to fixed text for messages; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "engine/backend/backend_result.h"

namespace engine {

std::string_view ToString(BackendErrorKind kind) {
    switch (kind) {
        case BackendErrorKind::NetworkError:
            return "network error";
        case BackendErrorKind::Timeout:
            return "timeout";
        case BackendErrorKind::Rejected:
            return "rejected";
        case BackendErrorKind::NotSignedIn:
            return "not signed in";
        case BackendErrorKind::NotInitialized:
            return "not initialized";
        case BackendErrorKind::ServiceError:
            return "service error";
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // when a new kind is left out.
    return "unknown";
}

}  // namespace engine
