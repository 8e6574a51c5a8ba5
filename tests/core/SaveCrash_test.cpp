// The crash harness: the real profile save, in child processes that are killed at every write the
// store makes and at random moments, and a parent that checks what each kill left behind. A save
// either happened whole or not at all, every save the child saw complete reads back, and no kill
// leaves a store that the next launch takes for damaged.
//
// Kills per run: PRECINCT_CRASH_KILLS (default 150); the soak runs many more.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/PlayerProfile.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// ------------------------------------------------------------------ one save generation

// Every key of save number g is derived from g, so a store mixing two saves is detected.
void Fill(PlayerProfile& p, int g) {
    p.GameLevel = g;
    p.Money = 100 + 7 * g;
    p.WeaponProfile.weaponEquips = {1 + g % 3, 4 + g % 7};
    p.tutorialProfile.IsComplete = g % 2 == 1;
    for (int i = 0; i < 9; ++i) p.tutorialProfile.stepList[static_cast<size_t>(i)] = (g >> i) & 1;
}

// The generation the loaded profile holds: -1 for a store never saved, -2 for a mixture.
int GenerationOf(const PlayerProfile& p) {
    PlayerProfile fresh;
    fresh.WeaponProfile.weaponEquips = WeaponProfile::DefaultEquips();
    fresh.tutorialProfile.stepList = TutorialProfile::DefaultSteps();
    if (p.GameLevel == 0 && p.Money == 100 && p.WeaponProfile.weaponEquips == fresh.WeaponProfile.weaponEquips &&
        !p.tutorialProfile.IsComplete && p.tutorialProfile.stepList == fresh.tutorialProfile.stepList)
        return -1;
    const int g = p.GameLevel;
    PlayerProfile expected;
    expected.tutorialProfile.stepList = TutorialProfile::DefaultSteps();
    Fill(expected, g);
    const bool whole = p.Money == expected.Money && p.WeaponProfile.weaponEquips == expected.WeaponProfile.weaponEquips &&
                       p.tutorialProfile.IsComplete == expected.tutorialProfile.IsComplete &&
                       p.tutorialProfile.stepList == expected.tutorialProfile.stepList;
    return whole ? g : -2;
}

// ------------------------------------------------------------------ the child

int killAtWrite = 0; // the store's write call to die at (0: never)
int writes = 0;
sqlite3_syscall_ptr realWrite = nullptr, realPwrite = nullptr, realPwrite64 = nullptr;

void CountWrite() {
    if (++writes == killAtWrite) ::kill(::getpid(), SIGKILL); // dies before this write lands
}
ssize_t CountingWrite(int fd, const void* buf, size_t n) {
    CountWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, buf, n);
}
ssize_t CountingPwrite(int fd, const void* buf, size_t n, off_t at) {
    CountWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, buf, n, at);
}
ssize_t CountingPwrite64(int fd, const void* buf, size_t n, off64_t at) {
    CountWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(realPwrite64)(fd, buf, n, at);
}

// SQLite's own fault-injection seam: its file writes go through these.
void HookWrites() {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    realWrite = vfs->xGetSystemCall(vfs, "write");
    realPwrite = vfs->xGetSystemCall(vfs, "pwrite");
    realPwrite64 = vfs->xGetSystemCall(vfs, "pwrite64");
    if (realWrite) vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&CountingWrite));
    if (realPwrite) vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&CountingPwrite));
    if (realPwrite64) vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&CountingPwrite64));
}

// Saves generations from `first` on, telling the parent after each save returns; never returns.
[[noreturn]] void SaveForever(const std::string& path, int first, int report, int killAt) {
    engine::Log::SetEcho(false);
    HookWrites();
    auto store = engine::PreferenceStore::Open(path);
    engine::Preferences::Use(store.get());
    PlayerProfile profile;
    profile.Load();
    killAtWrite = killAt > 0 ? writes + killAt : 0; // counted from the first save on
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int g = first;; ++g) {
        Fill(profile, g);
        profile.Save();
        if (::write(report, &g, sizeof g) != sizeof g) ::_exit(3);
        if (std::chrono::steady_clock::now() > deadline) ::_exit(0); // a kill that never came: reported
    }
}

// ------------------------------------------------------------------ the parent

struct KillResult {
    int committed = -1;  // the last save the child saw return
    bool killed = false;
};

KillResult RunChild(const std::string& path, int first, int killAtWrite, int killAfterMicros) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        SaveForever(path, first, pipeEnds[1], killAtWrite);
    }
    ::close(pipeEnds[1]);
    KillResult result;
    result.committed = first - 1;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (killAfterMicros > 0) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
            if (elapsed.count() >= killAfterMicros) {
                ::kill(child, SIGKILL);
                killAfterMicros = 0;
            }
        }
        if (::poll(&wait, 1, killAfterMicros > 0 ? 0 : 1000) <= 0) continue;
        int g = 0;
        if (::read(pipeEnds[0], &g, sizeof g) != sizeof g) break; // the child is gone
        result.committed = g;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

int Kills() {
    const char* text = std::getenv("PRECINCT_CRASH_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 150;
}

TEST(SaveCrash, KillsAtEveryWriteAndAtRandomLeaveEverySaveWholeAndEveryCommittedOneReadable) {
    const fs::path dir = fs::temp_directory_path() / ("precinct-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    engine::Log::SetEcho(false);

    std::mt19937 random(12345);
    const int kills = Kills();
    int done = 0, torn = 0, lost = 0, next = 0;
    for (int k = 0; k < kills; ++k) {
        // Half the kills land at a chosen write (each of the first 40 in turn, so every write of a
        // save and of the journal's checkpoints is hit), half after a random time.
        const bool atWrite = k % 2 == 0;
        const int writeNumber = 1 + (k / 2) % 40;
        const int micros = std::uniform_int_distribution<int>(200, 20000)(random);
        const KillResult r = RunChild(path, next, atWrite ? writeNumber : 0, atWrite ? 0 : micros);
        ASSERT_TRUE(r.killed) << "kill " << k << ": the child ended on its own";
        ++done;

        auto store = engine::PreferenceStore::Open(path);
        ASSERT_FALSE(store->movedAsideTo()) << "kill " << k << " left a store taken for damaged";
        engine::Preferences::Use(store.get());
        PlayerProfile loaded;
        loaded.Load();
        engine::Preferences::Use(nullptr);
        const int g = GenerationOf(loaded);
        if (g == -2) ++torn;
        // The save after the last reported one may have committed before the report was written.
        else if (g < r.committed || g > r.committed + 1) ++lost;
        EXPECT_NE(g, -2) << "kill " << k << ": a save was half applied (level " << loaded.GameLevel << ", money "
                         << loaded.Money << ")";
        EXPECT_TRUE(g >= r.committed && g <= r.committed + 1)
            << "kill " << k << ": read generation " << g << " after " << r.committed << " was committed";
        next = std::max(g, r.committed) + 1;
    }
    std::printf("save crash harness: %d kills, %d torn saves, %d lost commits\n", done, torn, lost);
    EXPECT_EQ(done, kills);
    fs::remove_all(dir);
}

} // namespace
