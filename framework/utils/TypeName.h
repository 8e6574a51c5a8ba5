#pragma once
// The readable class name of an object's dynamic type, without namespaces ("RunAction"), for log
// messages that name the object involved.
#include <string>
#include <typeinfo>

namespace Corvane::Core::Runtime::Utils {

class TypeName {
public:
    static std::string Of(const std::type_info& type);
    template <class T>
    static std::string Of(const T& object) {
        return Of(typeid(object));
    }
};

} // namespace Corvane::Core::Runtime::Utils
