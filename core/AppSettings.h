#pragma once
// Settings of the application itself rather than of the game's balance (content/AppSettings.json).
#include <string>
#include <vector>

// One house advertisement of the game, as the desktop ad network serves it: texts and the names of
// two pictures of the interface's sprite recipes.
struct HouseAd {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string icon;
    std::string picture;
};

class AppSettings {
public:
    // The key save files use when a caller gives none: 32 lowercase hexadecimal characters, whose
    // bytes are an AES-256 key. Kept out of the program so a build can ship its own.
    std::string saveSecretKey;
    // Where the advertising settings are fetched from (http, https or file). Empty: no fetch, the
    // values stored by the last good fetch (or the defaults) are used.
    std::string remoteConfigUrl;

    // Advertising. The mediation SDK's key (86 letters, digits or '_') and its units (16 lowercase
    // hexadecimal characters each); the publisher SDK's built-in app-open and native units
    // ("ca-app-pub-" + 16 digits + "/" + 10 digits), which the remote configuration may replace.
    std::string adSdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string openAdUnitId;
    std::string nativeAdUnitId;
    // The desktop ad network: the chance that a load fills, 0 to 1 (--ads-fill overrides it).
    double adsFill = 1.0;
    // Run the interstitial loop (with its warning) from the start.
    bool interstitialLoop = false;
    // What the desktop ad network serves, in turn; empty: its own plain advertisement.
    std::vector<HouseAd> houseAds;
};
