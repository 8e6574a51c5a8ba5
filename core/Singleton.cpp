/*
 * Makes mangled type names readable for singleton logs and object names.
 */
#include "core/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Corvane::Core::Runtime::Singleton {

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // On failure the mangled name comes back unchanged.
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace Corvane::Core::Runtime::Singleton
