#pragma once

#include <string>
#include <typeinfo>

// Readable C++ name of a type ("LobbyAction" rather than its mangled form), for log texts and
// for naming objects after the component type they carry.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}
