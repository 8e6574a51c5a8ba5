#pragma once
// A preference store in a file of its own for one test, installed behind engine::Preferences.
// Restart() closes and reopens it, as the next launch of the application would.
#include <memory>

#include "engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

class TempPreferences {
public:
    TempPreferences() : folder_("prefs") { Open(); }
    ~TempPreferences() {
        engine::Preferences::Use(nullptr);
        store_.reset();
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
        store_ = engine::PreferenceStore::Open((folder_ / "prefs.db").string());
        engine::Preferences::Use(store_.get());
    }
    TempFolder folder_; // declared first: the store closes before its folder goes
    std::unique_ptr<engine::PreferenceStore> store_;
};
