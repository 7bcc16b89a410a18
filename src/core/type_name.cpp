/*
 * Reduces a mangled type name to its bare class name; a name that cannot be demangled is trimmed
 * as it stands.
 */
#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string ShortNameOfMangled(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template arguments go before the scopes because they may hold "::" themselves:
    // a::Box<b::Item> must give Box, not "Item>".
    if (auto templateStart = name.find('<'); templateStart != std::string::npos)
        name.resize(templateStart);
    if (auto scope = name.rfind("::"); scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}
