#pragma once
// A recording of a run: what decides its course besides the program (the seed, the content's hash,
// the player's stored data at the start, the level and loadout asked for) and every input with the
// frame it was applied in, with each frame's length where it changed. Played back, the same frames
// see the same inputs, so the battle's trace hash comes out the same, windowed or headless.
//
// Text, one item a line:
//   precinct-recording FORMAT
//   seed S | content HEX | level N | loadout L | platform NAME | offline | adsFill RATE | adsWaitForPlayer
//   prefs {JSON object of the store}
//   FRAME dt SECONDS              the length of this frame and the following ones
//   FRAME screen W H              the drawable size from this frame on
//   FRAME pointer FINGER down|move|up X Y
//   FRAME key NAME down|up
//   FRAME app pause|resume|quit
//   FRAME pad connect|disconnect   the game controller, as the frame took its state
//   FRAME pad axis NAME VALUE      an axis that changed, raw (leftX leftY rightX rightY: -1 to 1,
//                                  triggerLeft triggerRight: 0 to 1); a disconnect centres them all
//   FRAME pad button NAME down|up  a b x y back start leftShoulder rightShoulder dpadUp dpadDown
//                                  dpadLeft dpadRight; a disconnect releases them all
//   end FRAMES
// Numbers are written so they read back to the same float. Pointers the game makes itself out of
// keys or the pad are not written: the replay makes them again. Format 1 had no pad lines and kept
// those pointers; it still plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace app {

struct RecordedInput {
    enum class Kind { Delta, Screen, Pointer, Key, App, Pad };
    std::int64_t frame = 0;
    Kind kind = Kind::Delta;
    double seconds = 0.0;                  // Delta
    int width = 0, height = 0;             // Screen
    engine::PointerEvent pointer;          // Pointer
    std::string name;                      // Key name, App event
    bool down = false;                     // Key
    engine::GamepadChange pad;             // Pad
};

struct InputRecording {
    static constexpr int kFormat = 2;

    int format = kFormat;
    std::uint32_t seed = 0;
    std::string content;                   // HashContentDirectory of the content played
    int level = 0;                         // 0: no --level
    std::string loadout = "profile";
    std::string platform;
    bool offline = false;                  // --offline: the no-network panel's condition
    std::optional<double> adsFill;         // --ads-fill
    bool adsWaitForPlayer = false;         // nobody closed the ads at once: the player's taps did
    nlohmann::json prefs = nlohmann::json::object();
    std::vector<RecordedInput> inputs;     // in frame order, then in the order applied
    std::int64_t frames = 0;

    bool Save(const std::string& path, std::string& error) const;
    // Reads a file; none with `error` naming the file and line (a newer format is refused here).
    static std::optional<InputRecording> Load(const std::string& path, std::string& error);
};

} // namespace app
