#pragma once
// A folder of the test's own under the system's temporary folder, made empty on creation and removed
// with the object. Its name holds the process, the test and a counter, so parallel processes, shuffled
// orders and two folders in one test never share one.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

class TempFolder {
public:
    explicit TempFolder(const std::string& purpose = "test") {
        static int made = 0;
        std::string name = "precinct-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '-';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    std::string string() const { return path_.string(); }
    // Empties the folder again.
    void Clear() {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }

private:
    std::filesystem::path path_;
};
