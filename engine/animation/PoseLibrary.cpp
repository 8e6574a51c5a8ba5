/*
 * Stores pose functions by name in a list, searched from the front by exact, case-sensitive match.
 */
#include "engine/animation/PoseLibrary.h"

#include "engine/animation/GenericPoses.h"

namespace engine {

PoseLibrary::PoseLibrary() { GenericPoses::RegisterAll(*this); }

void PoseLibrary::Register(std::string name, PoseFunction function) {
    for (auto& [n, f] : functions_)
        if (n == name) {
            // Replacing in place keeps names unique, so Find's first match is the only one and
            // clips get the latest function.
            f = function;
            return;
        }
    functions_.emplace_back(std::move(name), function);
}

PoseFunction PoseLibrary::Find(std::string_view name) const {
    for (const auto& [n, f] : functions_)
        if (n == name) return f;
    return nullptr;
}

std::vector<std::string> PoseLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : functions_) names.push_back(entry.first);
    return names;
}

} // namespace engine
