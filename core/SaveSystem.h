#pragma once
// Saves any JSON-serialisable object as an encrypted file <persistent data folder>/<name>.json
// (one line of Base64, see AesOperation) and reads it back. T converts through nlohmann's
// to_json/from_json (for instance NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE).
//
// The default key is a setting (AppSettings.saveSecretKey, set at start-up with SetDefaultKey),
// not part of the program. Every failure - a missing file, a wrong key, a damaged file, JSON that
// does not fit T, a name that is not a plain file name - logs an error and returns false; a failed
// load leaves the out value empty rather than half-filled.
#include <any>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Multicast.h"
#include "engine/log/Log.h"

class SaveSystem {
public:
    // After every successful save.
    static Multicast<>& GameDataSaved();
    // After every successful load, with the loaded object (a T inside the std::any).
    static Multicast<const std::any&>& GameDataLoaded();

    static void SetDefaultKey(std::string key);
    static const std::string& DefaultKey();

    static std::filesystem::path PathFor(const std::string& name);

    template <class T>
    static bool SaveGame(const std::string& saveName, const T& serializableObject,
                         const std::string& secretKey = DefaultKey()) {
        std::string json;
        try {
            json = nlohmann::json(serializableObject).dump();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("Cannot save " + saveName + ": the object does not convert to JSON: " + e.what());
            return false;
        }
        return WriteEncrypted(saveName, json, secretKey);
    }

    template <class T>
    static bool LoadGame(const std::string& loadName, std::optional<T>& serializableObject,
                         const std::string& secretKey = DefaultKey()) {
        serializableObject.reset();
        const std::optional<nlohmann::json> json = ReadDecrypted(loadName, secretKey);
        if (!json) return false;
        try {
            serializableObject = json->get<T>();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("Cannot load " + loadName + ": the saved data does not fit the object: " + e.what());
            return false;
        }
        engine::Log::Info("Loaded " + loadName + " successfully!");
        if (GameDataLoaded().HasListeners()) GameDataLoaded().Invoke(std::any(*serializableObject));
        return true;
    }

    template <class T>
    static bool LoadGame(const std::string& loadName, const std::string& secretKey = DefaultKey()) {
        std::optional<T> discarded;
        return LoadGame(loadName, discarded, secretKey);
    }

private:
    static bool WriteEncrypted(const std::string& saveName, const std::string& json, const std::string& key);
    // The file's JSON, or nullopt after logging why there is none.
    static std::optional<nlohmann::json> ReadDecrypted(const std::string& loadName, const std::string& key);
};
