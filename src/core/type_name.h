#pragma once

#include <string>
#include <typeinfo>

// "GameManager" for a mangled type name, without namespaces or template arguments.
std::string ShortNameOfMangled(const char* mangled);

// The unqualified name of a type, for log lines that name a manager by its type.
template <class T>
std::string ShortTypeName() {
    return ShortNameOfMangled(typeid(T).name());
}
