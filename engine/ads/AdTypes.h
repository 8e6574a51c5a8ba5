#pragma once
// What the advertising SDKs hand back with their events: the impression that an event is about, an
// error, a reward, an amount paid. Shared by the mediation SDK (interstitial, rewarded, banner) and
// the publisher SDK (app-open, native).
#include <cstdint>
#include <functional>
#include <string>

namespace engine::ads {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;   // the network that served the impression
    std::string placement;     // the place in the game given to Show, if any
    std::string format;        // "INTER", "REWARDED", "BANNER", "APPOPEN", "NATIVE"
    double revenue = 0.0;      // USD, for revenue events
};

struct ErrorInfo {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

// An amount paid for one impression of the publisher SDK, in millionths of the currency.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };
enum class ScreenOrientation { Landscape, Portrait };

// Error codes the desktop network reports, in the style of the mobile SDKs.
enum AdErrorCode : int {
    kNoFill = 204,
    kInvalidUnit = -5603,
    kNotReady = -24,
    kAlreadyShowing = -23,
    kNotInitialized = -5601,
};

// A draw in [0, 1) that decides whether a load fills. Injectable so a run's one seeded generator
// can own every draw.
using RandomSource = std::function<double()>;

} // namespace engine::ads
