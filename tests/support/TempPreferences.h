#pragma once
// A preference store in a file of its own for one test, installed behind engine::Preferences.
// Restart() closes and reopens it, as the next launch of the application would.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"

class TempPreferences {
public:
    TempPreferences() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = std::filesystem::temp_directory_path() / ("precinct-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Open();
    }
    ~TempPreferences() {
        engine::Preferences::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    TempPreferences(const TempPreferences&) = delete;
    TempPreferences& operator=(const TempPreferences&) = delete;

    void Restart() {
        engine::Preferences::Use(nullptr);
        store_.reset();
        Open();
    }
    engine::PreferenceStore& store() { return *store_; }

private:
    void Open() {
        store_ = engine::PreferenceStore::Open((dir_ / "prefs.db").string());
        engine::Preferences::Use(store_.get());
    }
    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store_;
};
