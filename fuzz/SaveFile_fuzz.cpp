// The encrypted save loader: any file content loads or is refused with false; a refused load leaves
// no object, and nothing throws out of it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveSystem.h"
#include "engine/platform/Application.h"
#include "fuzz/FuzzSupport.h"

namespace {
struct SaveData {
    int level = 0;
    std::string name;
    std::vector<int> guns;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SaveData, level, name, guns)
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Application::SetPersistentDataPath(fuzz::Scratch().string());
        return true;
    }();
    (void)ready;
    {
        std::ofstream file(SaveSystem::PathFor("fuzz"), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::optional<SaveData> loaded;
    const bool ok = SaveSystem::LoadGame("fuzz", loaded, kKey);
    fuzz::Require(ok == loaded.has_value(), "true exactly when an object was loaded");
    return 0;
}
