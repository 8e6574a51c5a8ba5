/*
 * Reduces a runtime type to its bare class name, leaving template arguments whole.
 */
#include "framework/utils/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Corvane::Core::Runtime::Utils {

std::string TypeName::Of(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // A failed demangle falls back to the raw type.name().
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, but only outside template arguments ("Pool<Foo::Bar>" keeps its argument).
    const auto angle = full.find('<');
    // Searching backwards from '<' turns "A::B<C::D>" into "B<C::D>".
    const auto cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

} // namespace Corvane::Core::Runtime::Utils
