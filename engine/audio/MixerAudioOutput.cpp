#include "engine/audio/MixerAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/log/Log.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

// SDL2_mixer brings about twenty libraries of its own (FluidSynth, GLib, JACK, the decoders), whose
// loading cost every start about ten milliseconds; it is loaded when the audio device first opens,
// on the opening's worker, and a headless run never loads it.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    std::string error; // why it could not be loaded; empty once loaded
};

// Loaded once, by whichever thread opens the audio first; an output exists only once it loaded.
const MixerLibrary& Mix() {
    static const MixerLibrary library = [] {
        MixerLibrary m;
        SharedLibrary lib("libSDL2_mixer-2.0.so.0", "Debian's libsdl2-mixer-2.0-0 package", "SDL2_mixer 2.0 or later");
        lib.Bind(m.OpenAudio, "Mix_OpenAudio");
        lib.Bind(m.QuerySpec, "Mix_QuerySpec");
        lib.Bind(m.AllocateChannels, "Mix_AllocateChannels");
        lib.Bind(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        lib.Bind(m.FreeChunk, "Mix_FreeChunk");
        lib.Bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
        lib.Bind(m.Volume, "Mix_Volume");
        lib.Bind(m.Playing, "Mix_Playing");
        lib.Bind(m.GetChunk, "Mix_GetChunk");
        lib.Bind(m.HaltChannel, "Mix_HaltChannel");
        lib.Bind(m.CloseAudio, "Mix_CloseAudio");
        m.error = lib.error();
        return m;
    }();
    return library;
}

bool OpenMixer(std::string& error) {
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = Sdl().GetError();
        return false;
    }
    if (Mix().OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Sdl().GetError();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int MixVolume(float volume) { return std::clamp(int(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

} // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& error, std::vector<LogEntry>& notes) {
    if (!Sdl().ok() || !Mix().error.empty()) {
        error = !Sdl().ok() ? Sdl().error : Mix().error;
        return nullptr;
    }
    std::string firstError;
    if (!OpenMixer(firstError)) {
        notes.push_back({LogLevel::Warning, "Audio: no sound device (" + firstError + "); using the dummy driver"});
        // A hint, not setenv: this may run on a worker while the main thread reads the environment.
        Sdl().SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenMixer(error)) {
            error = "cannot open audio: " + firstError + "; dummy driver: " + error;
            return nullptr;
        }
    }
    std::unique_ptr<MixerAudioOutput> out(new MixerAudioOutput());
    int channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix().QuerySpec(&out->frequency_, &format, &channels);
    out->format_ = format;
    out->outputChannels_ = channels;
    out->driver_ = Sdl().GetCurrentAudioDriver() ? Sdl().GetCurrentAudioDriver() : "";
    Mix().AllocateChannels(kChannels);
    notes.push_back({LogLevel::Info, "Audio: " + out->driver_ + ", " + std::to_string(out->frequency_) + " Hz"});
    return out;
}

MixerAudioOutput::~MixerAudioOutput() {
    Mix().HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        if (c.chunk) Mix().FreeChunk(c.chunk);
    Mix().CloseAudio();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::ToPcm16(const std::vector<float>& samples, unsigned char* out) {
    for (size_t i = 0; i < samples.size(); ++i) {
        const float x = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        const float whole = std::trunc(x);
        const float rest = x - whole; // exact: the whole part is within a factor of two of x, or 0
        const auto value = Sint16(int(whole) + int(rest >= 0.5f) - int(rest <= -0.5f));
        std::memcpy(out + i * sizeof(Sint16), &value, sizeof value);
    }
}

Mix_Chunk* MixerAudioOutput::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.owner.lock() == clip && it->second.version == clip->version())
        return it->second.chunk;
    if (it != chunks_.end()) {
        if (it->second.chunk) Mix().FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    FreeUnused();
    const std::vector<float>& samples = clip->samples();
    if (samples.empty()) return nullptr;
    // Mono float -> 16-bit mono, then SDL converts to whatever the device runs at, in place. The
    // converter's working room is several times the sound (6 MB of music): left uninitialised, only
    // the pages it writes are touched, and the clip keeps a copy of the converted bytes alone.
    SDL_AudioCVT cvt;
    if (Sdl().BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->frequency(), format_, Uint8(outputChannels_), frequency_) < 0)
        return nullptr;
    const size_t bytes = samples.size() * sizeof(Sint16);
    std::unique_ptr<Uint8[]> work(new Uint8[bytes * size_t(std::max(cvt.len_mult, 1))]);
    ToPcm16(samples, work.get());
    cvt.buf = work.get();
    cvt.len = int(bytes);
    if (cvt.needed && Sdl().ConvertAudio(&cvt) != 0) return nullptr;
    Converted c;
    c.owner = clip;
    c.version = clip->version();
    c.bytes.assign(work.get(), work.get() + (cvt.needed ? cvt.len_cvt : cvt.len));
    c.chunk = Mix().QuickLoad_RAW(c.bytes.data(), Uint32(c.bytes.size()));
    return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

// Chunks of clips nobody holds any more; a channel still playing one is halted first.
void MixerAudioOutput::FreeUnused() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix().GetChunk(ch) == it->second.chunk) Mix().HaltChannel(ch);
        Mix().FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

int MixerAudioOutput::Start(const AudioClipPtr& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = Mix().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix().Volume(channel, MixVolume(volume));
    const int voice = nextVoice_++;
    channelVoice_[size_t(channel)] = voice;
    return voice;
}

int MixerAudioOutput::ChannelOf(int voice) const {
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelVoice_[size_t(ch)] == voice && Mix().Playing(ch)) return ch;
    return -1;
}

void MixerAudioOutput::SetVolume(int voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix().Volume(ch, MixVolume(volume));
}

void MixerAudioOutput::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix().HaltChannel(ch);
    channelVoice_[size_t(ch)] = 0;
}

} // namespace engine
