/*
 * Converts a table of awkward float samples to 16-bit ones and compares each result with a plain
 * clamp, scale and std::lround.
 */
#include "engine/audio/MixerAudioOutput.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

// The conversion for the mixer rounds as std::lround did, halves and the values just below them
// included, and clamps what lies outside [-1, 1].
TEST(MixerAudioOutput, SixteenBitSamplesRoundHalfAwayFromZeroAndClamp) {
    // Scaled by 32767 this is 0.5, a tie that must become 1, while three halves become 2.
    const float half = 0.5f / 32767.0f;
    const std::vector<float> samples = {0.0f,  -0.0f, half,  -half,  3 * half, -3 * half, std::nextafter(half, 0.0f),
                                        0.25f, -0.3f, 1.0f,  -1.0f,  1.5f,     -7.0f,     std::nextafter(1.0f, 0.0f),
                                        0.49999997f / 32767.0f, 32766.5f / 32767.0f, -32766.5f / 32767.0f};
    std::vector<unsigned char> bytes(samples.size() * 2);
    engine::MixerAudioOutput::ToPcm16(samples, bytes.data());
    for (size_t i = 0; i < samples.size(); ++i) {
        std::int16_t got = 0;
        std::memcpy(&got, bytes.data() + i * 2, 2);
        const float clamped = std::fmin(std::fmax(samples[i], -1.0f), 1.0f);
        EXPECT_EQ(got, std::lround(clamped * 32767.0f)) << "sample " << i << " = " << samples[i];
    }
    // Entries 11 and 12 are 1.5 and -7.0. The low limit is -1 * 32767, so -32768 is not reached;
    // fixed numbers check this without the formula above.
    std::int16_t clampedHigh = 0, clampedLow = 0;
    std::memcpy(&clampedHigh, bytes.data() + 11 * 2, 2);
    std::memcpy(&clampedLow, bytes.data() + 12 * 2, 2);
    EXPECT_EQ(clampedHigh, 32767);
    EXPECT_EQ(clampedLow, -32767);
}
