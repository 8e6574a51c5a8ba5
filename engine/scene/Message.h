#pragma once
// Messages sent by name (SendMessage, BroadcastMessage, animation events) carry one optional value.
#include <functional>
#include <string>
#include <variant>

namespace engine {
using MessageArg = std::variant<std::monostate, int, float, std::string>;
using MessageHandler = std::function<void(const MessageArg&)>;
} // namespace engine
