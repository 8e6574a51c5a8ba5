/*
 * Keeps one process-wide set of callbacks: game code registers them, and automated runs call
 * through without knowing who answers. Setting a slot replaces its holder; using an empty one does
 * no work and gives back nullopt, false or a default result.
 */
#include "engine/automation/Automation.h"

#include <map>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
struct Hooks {
    Automation::ElementLocator locator;
    Automation::StickDriver stick;
    Automation::BotDriver bot;
    std::map<std::string, Automation::StateContributor> contributors;
    Automation::ResultProvider result;
};
// Built at the first call, so callbacks can be registered even while other static objects are
// still being initialised.
Hooks& H() {
    static Hooks hooks;
    return hooks;
}
} // namespace

void Automation::SetElementLocator(ElementLocator locator) { H().locator = std::move(locator); }
std::optional<glm::vec2> Automation::LocateElement(std::string_view name) {
    return H().locator ? H().locator(name) : std::nullopt;
}
void Automation::SetStickDriver(StickDriver driver) { H().stick = std::move(driver); }
bool Automation::DriveStick(bool hold, glm::vec2 axes) {
    if (!H().stick) return false;
    H().stick(hold, axes);
    return true;
}
void Automation::SetBotDriver(BotDriver driver) { H().bot = std::move(driver); }
bool Automation::DriveBot(const std::string& skill) {
    if (!H().bot) return false;
    H().bot(skill);
    return true;
}
void Automation::AddStateContributor(const std::string& key, StateContributor c) { H().contributors[key] = std::move(c); }
void Automation::RemoveStateContributor(const std::string& key) { H().contributors.erase(key); }
void Automation::WriteState(nlohmann::json& state) {
    // Runs in key order. A contributor must not remove its own entry while called, which would
    // invalidate this loop's iterator.
    for (auto& [key, contributor] : H().contributors) contributor(state);
}
void Automation::SetResultProvider(ResultProvider provider) { H().result = std::move(provider); }
RunResult Automation::Result() {
    RunResult r;
    if (H().result) H().result(r);
    return r;
}
void Automation::Reset() { H() = Hooks{}; }

} // namespace engine
