#pragma once
// A whole game session, headless, in a battle held at N zombies alive: the real content with its
// level list replaced by one endless level (one turn of Zombie1s, N on screen at once) and an
// officer who cannot fall, played by the bot. The battle starts the way `--level 1` starts one;
// the first batch is then filled at once instead of one zombie a second, and every kill brings the
// next zombie, so the crowd stays at N while the bot shoots.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace app {
class GameSession;
}

namespace bench {

struct StressBattleOptions {
    int zombies = 30;
    int mapId = 1;
    std::string bot = "strong";
    std::uint32_t seed = 3;
};

class StressBattle {
public:
    explicit StressBattle(StressBattleOptions options);
    ~StressBattle();
    StressBattle(const StressBattle&) = delete;
    StressBattle& operator=(const StressBattle&) = delete;

    // Plays from the loading scene until the battle holds its zombies and `warmupFrames` more have
    // passed. False with `error` set when the battle never fills.
    bool Start(int warmupFrames, std::string& error);
    // One frame of 1/60 s.
    void Frame();
    int Alive() const;

    // The frame in which the battle was set up: its wall time and allocator calls.
    double startFrameSeconds() const { return startFrameSeconds_; }
    std::uint64_t startFrameAllocations() const { return startFrameAllocations_; }

private:
    bool WriteContent(std::string& error);
    bool ReachBattle(std::string& error);
    bool Fill(std::string& error);

    StressBattleOptions options_;
    std::filesystem::path dir_;
    std::unique_ptr<app::GameSession> session_;
    double startFrameSeconds_ = 0;
    std::uint64_t startFrameAllocations_ = 0;
};

} // namespace bench
