/*
 * Gives each backend state a lowercase word, and "unknown" for a value outside the enum.
 */
#include "engine/backend/backend.h"

namespace engine {

std::string_view ToString(BackendState state) {
    switch (state) {
        case BackendState::Uninitialized:
            return "uninitialized";
        case BackendState::Initializing:
            return "initializing";
        case BackendState::Initialized:
            return "initialized";
    }
    return "unknown";
}

}  // namespace engine
