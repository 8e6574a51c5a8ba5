// What a pause costs the player: the application manager saves the whole profile (five keys, each
// its own committed write) before the platform may suspend the process. Load runs once per launch.
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "core/PlayerProfile.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

class FileStore {
public:
    FileStore() {
        dir_ = std::filesystem::temp_directory_path() / ("precinct-bench-profile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        store_ = engine::PreferenceStore::Open((dir_ / "prefs.db").string());
        engine::Preferences::Use(store_.get());
        engine::Log::SetEcho(false);
    }
    ~FileStore() {
        engine::Preferences::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

void BM_PlayerProfileSave(benchmark::State& state) {
    FileStore store;
    PlayerProfile profile;
    profile.Load();
    for (auto _ : state) {
        profile.AddMoney(1);
        profile.Save();
    }
}
BENCHMARK(BM_PlayerProfileSave);

void BM_PlayerProfileLoad(benchmark::State& state) {
    FileStore store;
    PlayerProfile saved;
    saved.Load();
    saved.Save();
    for (auto _ : state) {
        PlayerProfile profile;
        profile.Load();
        benchmark::DoNotOptimize(profile.Money);
    }
}
BENCHMARK(BM_PlayerProfileLoad);

} // namespace
