#pragma once
// Settings of the application itself rather than of the game's balance (content/AppSettings.json).
#include <string>

class AppSettings {
public:
    // The key save files use when a caller gives none: 32 lowercase hexadecimal characters, whose
    // bytes are an AES-256 key. Kept out of the program so a build can ship its own.
    std::string saveSecretKey;
    // Where the advertising settings are fetched from (http, https or file). Empty: no fetch, the
    // values stored by the last good fetch (or the defaults) are used.
    std::string remoteConfigUrl;
};
