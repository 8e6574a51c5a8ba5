/*
 * Keeps each save as one encrypted file of JSON text and reads it back, logging an error when
 * either fails. Both directions check the name and then the key before they touch a file.
 * WriteEncrypted encrypts, replaces the file and then calls the GameDataSaved listeners;
 * ReadDecrypted reads the file, decrypts it and parses the JSON. The default key and the listener
 * lists are shared by the whole process.
 */
#include "core/SaveSystem.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/AesOperation.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {
// Built on first use, so a call made while other static objects are still being set up finds it
// ready.
std::string& DefaultKeySetting() {
    static std::string key;
    return key;
}

// A save name must stay inside the data folder: no separators, no "." or "..".
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool CheckName(const std::string& name) {
    if (IsPlainName(name)) return true;
    engine::Log::Error("The save name \"" + name + "\" is not a plain file name; nothing is saved or loaded.");
    return false;
}

bool CheckKey(const std::string& name, const std::string& key) {
    if (!key.empty()) return true;
    engine::Log::Error("Cannot save or load " + name + ": no key was given and no default save key is configured.");
    return false;
}

// Writes beside the target and renames over it, so an interrupted save leaves the old file whole.
bool WriteReplacing(const fs::path& path, const std::string& text) {
    // The temporary file sits in the target's own folder, because a rename cannot be relied on to
    // cross file systems.
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows refuses for a file
        // still open here.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // This newline is not part of the cipher text; ReadDecrypted strips trailing line ends
        // before decrypting.
        out << text << '\n';
        // A full disk may show only when the buffered text is written out, so the flush is tested
        // before the old file is replaced.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (!ec) return true;
    fs::remove(temporary, ec);
    return false;
}
} // namespace

Multicast<>& SaveSystem::GameDataSaved() {
    static Multicast<> callbacks;
    return callbacks;
}

Multicast<const std::any&>& SaveSystem::GameDataLoaded() {
    static Multicast<const std::any&> callbacks;
    return callbacks;
}

void SaveSystem::SetDefaultKey(std::string key) { DefaultKeySetting() = std::move(key); }
const std::string& SaveSystem::DefaultKey() { return DefaultKeySetting(); }

fs::path SaveSystem::PathFor(const std::string& name) {
    // The suffix is appended to the whole name, so "slot.1" becomes "slot.1.json"; the content is
    // cipher text despite the suffix.
    return fs::path(engine::Application::persistentDataPath()) / (name + ".json");
}

bool SaveSystem::WriteEncrypted(const std::string& saveName, const std::string& json, const std::string& key) {
    if (!CheckName(saveName) || !CheckKey(saveName, key)) return false;
    std::string error;
    const std::optional<std::string> cipher = AesOperation::EncryptString(key, json, &error);
    if (!cipher) {
        engine::Log::Error("Cannot save " + saveName + ": " + error);
        return false;
    }
    const fs::path path = PathFor(saveName);
    std::error_code ec;
    if (!WriteReplacing(path, *cipher) || !fs::exists(path, ec)) {
        engine::Log::Error("An error has occurred while trying to save the game.");
        return false;
    }
    engine::Log::Info("Saved successfully!");
    // Listeners run before this returns, with the new file already in place.
    if (GameDataSaved().HasListeners()) GameDataSaved().Invoke();
    return true;
}

std::optional<nlohmann::json> SaveSystem::ReadDecrypted(const std::string& loadName, const std::string& key) {
    if (!CheckName(loadName) || !CheckKey(loadName, key)) return std::nullopt;
    const fs::path path = PathFor(loadName);
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as not found instead of
    // throwing.
    if (!fs::is_regular_file(path, ec)) {
        engine::Log::Error("File not found at path: " + path.string() + ", nothing will be loaded.");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::string error;
    const std::optional<std::string> plain = AesOperation::DecryptString(key, text, &error);
    if (!plain) {
        engine::Log::Error("Cannot load " + loadName + " from " + path.string() + ": " + error);
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(*plain, nullptr, false);
    // Only text that fails to parse is discarded; a stored JSON null is a valid result and is
    // returned.
    if (json.is_discarded()) {
        engine::Log::Error("Cannot load " + loadName + " from " + path.string() +
                           ": it does not decrypt to JSON with this key (wrong key or damaged data)");
        return std::nullopt;
    }
    return json;
}
