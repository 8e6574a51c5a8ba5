/*
 * Tests a key-value store kept in an SQLite file, above all what survives when the file is
 * damaged, locked, read-only or unable to grow. A test typically writes through one store and
 * opens another on the same path, so that results come from the file and not from memory. Raw
 * SQLite connections and direct byte writes play the outside world, and a forked child plays a
 * user without write permission. Captured log entries show what was reported.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("precinct-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died early may have left a folder of the same name, and its old store would
        // spoil the test.
        fs::remove_all(dir);
        // The name of a parameterised test holds a slash, so the path can be two new levels deep.
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
        // Many tests provoke errors on purpose, so the echo is off while they run; the destructor
        // turns it on again.
        Log::SetEcho(false);
    }
    ~PreferenceStoreTest() override {
        Log::SetEcho(true);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string path;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
    {
        // The scope closes this store before the reopen below. The second write to g_l must
        // replace the first, so 8 is read back and not 7.
        auto store = PreferenceStore::Open(path);
        store->SetInt("g_l", 7);
        store->SetString("w_e", "[1,4]");
        store->SetInt("g_l", 8);
    }
    auto store = PreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("g_l"), 8);
    EXPECT_EQ(store->GetString("w_e"), "[1,4]");
    EXPECT_TRUE(store->HasKey("w_e"));
    EXPECT_EQ(store->GetInt("missing", -3), -3);
}

TEST_F(PreferenceStoreTest, AValueOfTheOtherKindReadsAsTheDefault) {
    auto store = PreferenceStore::Open(path);
    // Neither kind is converted to the other: a text read as an integer, or an integer read as
    // text, gives the caller's default.
    store->SetString("money", "lots");
    EXPECT_EQ(store->GetInt("money", 5), 5);
    store->SetInt("name", 3);
    EXPECT_EQ(store->GetString("name", "none"), "none");
    store->DeleteKey("name");
    EXPECT_FALSE(store->HasKey("name"));
}

TEST_F(PreferenceStoreTest, WritesAreVisibleToASecondConnectionAtOnce) {
    auto writer = PreferenceStore::Open(path);
    writer->SetInt("money", 120);
    auto reader = PreferenceStore::Open(path); // as after a crash: nothing else was flushed
    EXPECT_EQ(reader->GetInt("money"), 120);
}

TEST_F(PreferenceStoreTest, ACorruptStoreIsMovedAsideAndAFreshOneStarts) {
    {
        // The scope closes the stream, so the bytes are in the file before Open reads it. They
        // lack SQLite's file header, which is enough for SQLite to refuse the file.
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database, but it is the player's file";
    }
    // Must exist before Open, because the damage is found and logged there.
    LogCapture capture;
    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store->movedAsideTo().has_value());
    EXPECT_TRUE(fs::exists(*store->movedAsideTo())) << "the damaged file is kept";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, *store->movedAsideTo()));
    store->SetInt("g_l", 2);
    EXPECT_EQ(store->GetInt("g_l"), 2);
    std::ifstream kept(*store->movedAsideTo());
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("player's file"), std::string::npos);
}

// ------------------------------------------------------------------ damage, locks, full disks

namespace raw {
// Direct SQL on the file, as another process or a hand edit would do it.
void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT returns from the function it stands in, so a failure here ends Exec but not the test
    // that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // The message comes from SQLite's own allocator and must go back to it; null is accepted when
    // there was no error.
    sqlite3_free(message);
    sqlite3_close(db);
}
// Gives the root page of the named table or index, or 0 when the schema has no such name. SQLite
// numbers pages from 1, so 0 cannot be a real page.
int PageOf(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'").c_str(), -1, &stmt, nullptr);
    const int page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return page;
}
} // namespace raw

bool HasCorruptCopy(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

TEST_F(PreferenceStoreTest, AStoreWithADamagedIndexIsSalvagedIntoTheFreshOne) {
    {
        auto store = PreferenceStore::Open(path);
        // The batch holds 300 numbered keys plus money and w_e, which makes the 302 values that
        // the salvage must report.
        store->BeginBatch();
        for (int i = 0; i < 300; ++i) store->SetInt("key" + std::to_string(i), i); // an index of several pages
        store->SetInt("money", 5000);
        store->SetString("w_e", "1,6");
        store->EndBatch();
    }
    // SQLite gives this name to the index it creates for the first UNIQUE or PRIMARY KEY
    // constraint of prefs. Page 1 holds the file header and the schema, so a number above 1 shows
    // that the index was found.
    const int indexPage = raw::PageOf(path, "sqlite_autoindex_prefs_1");
    ASSERT_GT(indexPage, 1);
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Page n starts at byte (n - 1) * 4096 with 4096-byte pages, so page 3 would start at
        // 8192. Opening for both reading and writing keeps the rest of the file. The table's rows
        // lie on other pages and stay readable, which is why all 302 values can be saved.
        file.seekp(static_cast<std::streamoff>(indexPage - 1) * 4096);
        const std::string garbage(4096, '\xA5');
        file.write(garbage.data(), garbage.size());
    }
    LogCapture log;
    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store->movedAsideTo().has_value()) << "an integrity failure is damage";
    EXPECT_TRUE(fs::exists(*store->movedAsideTo()));
    EXPECT_EQ(store->salvagedValues(), 302u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "302 values that could still be read"));
    store.reset();
    auto reopened = PreferenceStore::Open(path); // the fresh file holds them, not just memory
    EXPECT_FALSE(reopened->movedAsideTo());
    EXPECT_EQ(reopened->GetInt("money"), 5000);
    EXPECT_EQ(reopened->GetString("w_e"), "1,6");
    EXPECT_EQ(reopened->GetInt("key299"), 299);
}

TEST_F(PreferenceStoreTest, AStoreLockedByAnotherProcessIsLeftInPlaceAndWrittenOnceFree) {
    {
        auto store = PreferenceStore::Open(path);
        store->SetInt("money", 5000);
        store->SetInt("g_l", 7);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In write-ahead-log mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking
    // mode shuts them out as well. The UPDATE writes each value back unchanged, so the lock is
    // real but the expected values stay 5000 and 7.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    LogCapture log;
    auto store = PreferenceStore::Open(path);
    EXPECT_FALSE(store->movedAsideTo());
    EXPECT_FALSE(HasCorruptCopy(dir)) << "a lock is no damage";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "database is locked"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left in place"));
    EXPECT_EQ(store->GetInt("money"), 5000) << "the game plays on with what was stored";
    EXPECT_EQ(store->GetInt("g_l"), 7);
    // The write is accepted in memory but cannot reach the locked file, so it counts as the one
    // pending write.
    store->SetInt("money", 5012);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->pendingWrites(), 1u);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode a commit does not give up the file lock, so the connection must be
    // closed before Flush can succeed.
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush()) << "the kept write is retried";
    EXPECT_TRUE(store->persistent());
    store.reset();
    auto reopened = PreferenceStore::Open(path);
    EXPECT_EQ(reopened->GetInt("money"), 5012);
    EXPECT_EQ(reopened->GetInt("g_l"), 7) << "nothing stored was replaced by a default";
}

TEST_F(PreferenceStoreTest, AWriteRefusedByAFullDiskIsKeptAndWrittenLater) {
    auto store = PreferenceStore::Open(path);
    store->SetInt("money", 100);
    std::string big(256 * 1024, 'x');
    // The file size limit plays the full disk: the journal cannot grow past it.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write call fails instead and SQLite gets an error to report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    // Leaves 8192 bytes above the log's present size, far less than the 262144 bytes of big.
    // file_size throws when the file is missing, so the store must still be open and have written
    // once. Lowering just the soft limit allows it to be raised again later.
    tight.rlim_cur = static_cast<rlim_t>(fs::file_size(path + "-wal") + 8192);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    LogCapture log;
    store->SetString("big", big);
    // This write stays pending as well, so two writes wait while the log holds a single error for
    // both.
    store->SetInt("money", 140);
    // Restored before the checks, so that the flush has room and later tests run without the
    // limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory and written again at the next save"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one report per failing episode, not one per write";
    EXPECT_EQ(store->GetInt("money"), 140);
    EXPECT_EQ(store->pendingWrites(), 2u);
    EXPECT_TRUE(store->Flush());
    store.reset();
    auto reopened = PreferenceStore::Open(path);
    EXPECT_EQ(reopened->GetInt("money"), 140);
    EXPECT_EQ(reopened->GetString("big").size(), big.size());
    EXPECT_FALSE(HasCorruptCopy(dir));
}

TEST_F(PreferenceStoreTest, ABatchReachesTheFileWholeAtItsEnd) {
    auto store = PreferenceStore::Open(path);
    store->SetInt("g_l", 1);
    store->SetInt("money", 100);
    // Other connections must see the pair (1, 100) until EndBatch and (2, 200) after it, not a
    // mixture such as (2, 100).
    store->BeginBatch();
    store->SetInt("g_l", 2);
    store->SetInt("money", 200);
    {
        auto other = PreferenceStore::Open(path); // what a crash now would leave
        EXPECT_EQ(other->GetInt("g_l"), 1);
        EXPECT_EQ(other->GetInt("money"), 100);
    }
    store->EndBatch();
    auto other = PreferenceStore::Open(path);
    EXPECT_EQ(other->GetInt("g_l"), 2);
    EXPECT_EQ(other->GetInt("money"), 200);
}

// ------------------------------------------------------------------ typed, ranged reads

struct StoredMoney {
    // Becomes the last part of the test's name.
    const char* name;
    const char* sql;         // the stored value as SQL
    const char* logged;      // how the log names it
};

// Joins the folder fixture with a parameter; the parameter's name is part of the folder path, so
// each bad value gets a store of its own.
class PreferenceStoreBadValue : public PreferenceStoreTest, public ::testing::WithParamInterface<StoredMoney> {};

TEST_P(PreferenceStoreBadValue, IsLoggedWithKeyAndValueReadAsTheDefaultAndKept) {
    PreferenceStore::Open(path).reset(); // creates the table
    raw::Exec(path, std::string("INSERT INTO prefs(key, value) VALUES('money', ") + GetParam().sql + ")");
    LogCapture log;
    auto store = PreferenceStore::Open(path);
    // Taken before the rejected read and compared after a reopen, to show that rejecting a value
    // does not overwrite it with the default.
    const std::optional<StoredValue> before = store->Value("money");
    const PreferenceStore::IntRead read = store->ReadInt("money", 100, 0, std::numeric_limits<int>::max());
    EXPECT_EQ(read.value, 100);
    EXPECT_TRUE(read.rejected);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"money\" holds " + std::string(GetParam().logged)))
        << (log.Entries().empty() ? "" : log.Entries().back().text);
    store->ReadInt("money", 100, 0, std::numeric_limits<int>::max());
    EXPECT_EQ(log.Count(LogLevel::Error, "\"money\""), 1) << "logged once, not at every read";
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(path)->Value("money"), before) << "the stored value stays";
}

// Each value is wrong for the range 0 to the largest int in its own way. Past32Bits is 2^32 +
// 5000, so cutting it to 32 bits would let it pass as a believable 5000. Text is refused even when
// it spells a number, and -1 fits an int but lies below the range.
INSTANTIATE_TEST_SUITE_P(
    Money, PreferenceStoreBadValue,
    ::testing::Values(StoredMoney{"Text", "'5000'", "the text '5000'"},
                      StoredMoney{"Real", "5000.5", "the number 5000.5"},
                      StoredMoney{"Null", "NULL", "NULL"},
                      StoredMoney{"Past32Bits", "4294972296", "the integer 4294972296"},
                      StoredMoney{"Int64Max", "9223372036854775807", "the integer 9223372036854775807"},
                      StoredMoney{"Negative", "-1", "the integer -1"},
                      StoredMoney{"Blob", "x'0102'", "a blob of 2 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, IntegersAreReadWholeNotCutTo32Bits) {
    PreferenceStore::Open(path).reset();
    raw::Exec(path, "INSERT INTO prefs(key, value) VALUES('big', 4294972296)");
    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store->Value("big"));
    EXPECT_EQ(store->Value("big")->integer, 4294972296LL);
    EXPECT_EQ(store->GetInt("big", -7), -7) << "out of the 32-bit range is no int, not 5000";
}


// Runs `check` in a child that cannot write `dir` (as nobody when the tests run as root, whom
// permissions do not stop); returns what the child reported, empty when every check held.
std::string InReadOnlyFolder(const fs::path& dir, const std::function<std::string()>& check) {
    // Renaming or creating a file needs write permission on its folder, so this blocks both moving
    // the store aside and making SQLite's side files. The loop below takes write permission from
    // the files themselves.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    for (const auto& entry : fs::directory_iterator(dir))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    // A process that gives up root cannot take it back, so that happens in a child and the parent
    // keeps its rights for the clean-up. The child leaves through _exit, which skips destructors
    // and exit handlers; the fixture's destructor would otherwise try to delete the folder from
    // the child.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string result = check();
        // Exit code 1 means a failed check whose text is in the pipe, 2 that root could not be
        // given up, and 3 that the text could not be sent.
        if (!result.empty() && ::write(ends[1], result.data(), result.size()) < 0) ::_exit(3);
        ::_exit(result.empty() ? 0 : 1);
    }
    ::close(ends[1]);
    std::string report;
    char buffer[512];
    // Reads to the end before waitpid: a child with a report larger than the pipe's buffer blocks
    // until someone reads, and waiting first would hang both. The end is reached because the
    // parent has closed its own writing end.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Deleting files needs write permission on the folder and not on the files, so restoring the
    // folder is enough for the fixture's clean-up.
    fs::permissions(dir, fs::perms::owner_all);
    if (!WIFEXITED(status)) return "the child died";
    // Codes 2 and 3 can come without text, and an empty report would read as success.
    if (WEXITSTATUS(status) != 0 && report.empty()) return "the child failed with " + std::to_string(WEXITSTATUS(status));
    return report;
}

TEST_F(PreferenceStoreTest, AStoreInAReadOnlyFolderIsLeftInPlaceAndPlayedFromMemory) {
    {
        auto store = PreferenceStore::Open(path);
        store->SetInt("money", 5000);
        store->SetString("w_e", "1,6");
    }
    // The lambda runs in the child, where a recorded gtest failure would be lost with the process.
    // It therefore returns the first failed check as text, which the parent compares with the
    // empty string.
    const std::string report = InReadOnlyFolder(dir, [&]() -> std::string {
        LogCapture log;
        auto store = PreferenceStore::Open(path);
        if (store->movedAsideTo()) return "moved aside";
        if (store->GetInt("money") != 5000 || store->GetString("w_e") != "1,6") return "stored values not read";
        store->SetInt("money", 5012);
        if (store->GetInt("money") != 5012) return "the game's own write is not kept in memory";
        // Both signs of an unsaved write are checked: the store says it is not persistent, and a
        // retry fails too.
        if (store->persistent() || store->Flush()) return "a write claimed to reach a read-only file";
        for (const LogEntry& e : log.Entries())
            if (e.text.find("moved to") != std::string::npos) return "the log claims a move: " + e.text;
        if (!log.Contains(LogLevel::Error, "left in place")) return "the log does not say the store stays";
        return "";
    });
    EXPECT_EQ(report, "");
    EXPECT_FALSE(HasCorruptCopy(dir));
    EXPECT_EQ(PreferenceStore::Open(path)->GetInt("money"), 5000) << "the stored value is untouched";
}

TEST_F(PreferenceStoreTest, ADamagedStoreThatCannotBeMovedSaysSoInsteadOfClaimingAMove) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the child is forked.
    std::ofstream(path, std::ios::binary) << "this is not a database, but it is the player's file";
    const std::string report = InReadOnlyFolder(dir, [&]() -> std::string {
        LogCapture log;
        auto store = PreferenceStore::Open(path);
        if (store->movedAsideTo()) return "claims a move";
        if (!log.Contains(LogLevel::Error, "could not be moved aside")) return "the log does not say it stayed";
        // The store must go on taking values although its file can be neither used nor replaced.
        store->SetInt("g_l", 2);
        if (store->GetInt("g_l") != 2) return "no play from memory";
        return "";
    });
    EXPECT_EQ(report, "");
    // Read by the parent after the child has ended, so it shows what the child's attempts left in
    // the file.
    std::ifstream kept(path);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("player's file"), std::string::npos) << "the file is untouched";
}

} // namespace
