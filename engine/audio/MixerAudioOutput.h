#pragma once
// Sound through SDL2_mixer: one mixer channel per voice, clips converted to the device's format on
// first play. When no sound card can be opened it falls back to SDL's dummy driver (sound is
// mixed and thrown away), so the game runs the same on a machine without audio. The library itself
// is loaded by the first Open (a missing one is Open's error), not at the program's start.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/log/Log.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioOutput : public AudioOutput {
public:
    // Null with `error` set when neither the real device nor the dummy driver opens. What the log
    // should say (the driver, a fallback) goes to `notes`, since this may run on a worker.
    static std::unique_ptr<MixerAudioOutput> Open(std::string& error, std::vector<LogEntry>& notes);
    ~MixerAudioOutput() override;

    int Start(const AudioClipPtr& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    void Prepare(const AudioClipPtr& clip) override { ChunkFor(clip); }

    const std::string& driver() const { return driver_; }
    static constexpr int kChannels = 32;

private:
    MixerAudioOutput() = default;
    struct Converted {
        std::weak_ptr<AudioClip> owner;
        int version = 0;
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);

public:
    // Mono float samples as native-endian 16-bit ones into `out` (2 bytes a sample): clamped to
    // [-1, 1], scaled by 32767 and rounded half away from zero, as std::lround does.
    static void ToPcm16(const std::vector<float>& samples, unsigned char* out);

private:
    int ChannelOf(int voice) const;
    void FreeUnused();

    std::string driver_;
    int frequency_ = AudioClip::kSampleRate;
    unsigned short format_ = 0;
    int outputChannels_ = 2;
    std::map<const AudioClip*, Converted> chunks_;
    std::vector<int> channelVoice_ = std::vector<int>(kChannels, 0);
    int nextVoice_ = 1;
};

} // namespace engine
