#pragma once
// The seams through which headless runs reach the game without engine/ knowing game classes: the UI
// tells where a named element is, the joystick and the bot take commands, and every subsystem adds
// its part to the end-of-run state dump and the result line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

struct RunResult {
    std::string outcome = "none"; // win, lose or none
    int level = 0;                // counted from 1
    int kills = 0;
    float hp = 0;
    int money = 0;
};

class Automation {
public:
    // Screen position of the centre of the named UI element if it exists (whether or not visible).
    using ElementLocator = std::function<std::optional<glm::vec2>(std::string_view name)>;
    using StickDriver = std::function<void(bool hold, glm::vec2 axes)>;
    using BotDriver = std::function<void(const std::string& skill)>;
    using StateContributor = std::function<void(nlohmann::json& state)>;
    using ResultProvider = std::function<void(RunResult& result)>;

    static void SetElementLocator(ElementLocator locator);
    static std::optional<glm::vec2> LocateElement(std::string_view name);
    static void SetStickDriver(StickDriver driver);
    static bool DriveStick(bool hold, glm::vec2 axes); // false when nothing takes stick input
    static void SetBotDriver(BotDriver driver);
    static bool DriveBot(const std::string& skill);

    // Contributors are kept by key so a subsystem that is made again replaces its own entry.
    static void AddStateContributor(const std::string& key, StateContributor contributor);
    static void RemoveStateContributor(const std::string& key);
    static void WriteState(nlohmann::json& state);
    static void SetResultProvider(ResultProvider provider);
    static RunResult Result();

    static void Reset();
};

} // namespace engine
