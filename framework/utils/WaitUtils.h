/*
 * Defines named wait descriptors that a routine passes to co_await. Each is a compile-time
 * constant with no running state, so any number of routines can wait on the same one at once.
 * Timing belongs to the engine's routine code, and a descriptor only says how long to wait or that
 * the frame's end is meant.
 */
#pragma once
// Shared waits for timed routines: plain descriptors of the engine's routine waits, so waiting on
// one copies a float and allocates nothing.
//
//   co_await WaitUtils::Wait1Sec;        // one second of game time
//   co_await WaitUtils::WaitForFrame;    // the end of the current frame
#include "engine/routine/Routine.h"

namespace Corvane::Core::Runtime::Utils {

class WaitUtils {
public:
    // Has its own type and carries no duration, so it cannot stand in where an engine::Wait is
    // expected.
    static constexpr engine::EndOfFrame WaitForFrame{};

    // In these names p marks the decimal point, so Wait0p05Sec is 0.05 seconds and Wait0p5Sec is
    // ten times longer. The endings Sec and Secs mean the same unit.
    static constexpr engine::Wait Wait0Sec{0.0f};
    static constexpr engine::Wait Wait0p001Sec{0.001f};
    static constexpr engine::Wait Wait0p005Sec{0.005f};
    static constexpr engine::Wait Wait0p01Sec{0.01f};
    static constexpr engine::Wait Wait0p02Sec{0.02f};
    // Listed after 0.02 although it is shorter, so do not rely on the list being sorted.
    static constexpr engine::Wait Wait0p015Sec{0.015f};
    static constexpr engine::Wait Wait0p03Sec{0.03f};
    static constexpr engine::Wait Wait0p05Sec{0.05f};
    static constexpr engine::Wait Wait0p1Sec{0.1f};
    static constexpr engine::Wait Wait0p12Sec{0.12f};
    static constexpr engine::Wait Wait0p15Sec{0.15f};
    static constexpr engine::Wait Wait0p2Sec{0.2f};
    static constexpr engine::Wait Wait0p25Secs{0.25f};
    static constexpr engine::Wait Wait0p3Sec{0.3f};
    static constexpr engine::Wait Wait0p35Sec{0.35f};
    static constexpr engine::Wait Wait0p4Sec{0.4f};
    static constexpr engine::Wait Wait0p5Sec{0.5f};
    static constexpr engine::Wait Wait0p55Sec{0.55f};
    static constexpr engine::Wait Wait0p6Sec{0.6f};
    // Holds 0.667, about two thirds of a second, rather than the 0.66 its name spells. Changing it
    // to match the name would shorten every wait that uses it.
    static constexpr engine::Wait Wait0p66Sec{0.667f};
    static constexpr engine::Wait Wait0p7Sec{0.7f};
    static constexpr engine::Wait Wait0p8Sec{0.8f};
    static constexpr engine::Wait Wait0p9Sec{0.9f};
    static constexpr engine::Wait Wait1Sec{1.0f};
    static constexpr engine::Wait Wait1p1Sec{1.1f};
    static constexpr engine::Wait Wait1p2Sec{1.2f};
    static constexpr engine::Wait Wait1p3Sec{1.333f}; // 1.333, not 1.3
    static constexpr engine::Wait Wait1p4Sec{1.4f};
    static constexpr engine::Wait Wait1p5Sec{1.5f};
    // Spelled out to three decimals, so it is easily confused with Wait1p5Sec, which is 0.033
    // seconds shorter.
    static constexpr engine::Wait Wait1p533Sec{1.533f};
    static constexpr engine::Wait Wait1p6Sec{1.6f};
    static constexpr engine::Wait Wait1p7Sec{1.7f};
    static constexpr engine::Wait Wait1p8Sec{1.8f};
    static constexpr engine::Wait Wait1p9Sec{1.9f};
    static constexpr engine::Wait Wait2Secs{2.0f};
    static constexpr engine::Wait Wait3Secs{3.0f};
    static constexpr engine::Wait Wait3p5Secs{3.5f};
    static constexpr engine::Wait Wait4Secs{4.0f};
    static constexpr engine::Wait Wait4p1Sec{4.1f};
    static constexpr engine::Wait Wait4p65Secs{4.65f};
    static constexpr engine::Wait Wait5Secs{5.0f};
    static constexpr engine::Wait Wait8Secs{8.0f};
    // The one duration named without its length: 0.08 seconds, so ten waits in a row ask for 0.8
    // seconds in total.
    static constexpr engine::Wait Text{0.08f};
};

} // namespace Corvane::Core::Runtime::Utils
