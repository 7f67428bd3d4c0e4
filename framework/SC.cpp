/*
 * Turns a C++ type into its registry key and empties the registry for tests.
 */
#include "framework/SC.h"

#include <cxxabi.h>

#include <cstdlib>

namespace sc_detail {
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // std::free accepts null, so a failed demangling needs no branch; name already holds its own
    // copy.
    std::free(demangled);
    auto colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}
}  // namespace sc_detail

void SC::ResetForTests() {
    sSingleClassDic.clear();
    GameManager = nullptr;
    Btn_Interactable = false;
}
