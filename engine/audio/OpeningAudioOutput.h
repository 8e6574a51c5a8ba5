#pragma once
// An audio output that is still being opened on a worker. Opening a device can take a tenth of a
// second (no sound card: the first driver's failure, then the dummy driver), and nothing is heard
// before the main scene starts its music, so the window's start does not wait for it: the first
// call that needs the device does, and by then the loading scene has usually given it the time.
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/log/Log.h"

namespace engine {

class OpeningAudioOutput : public AudioOutput {
public:
    // Calls `open` on a worker (on this thread when no worker can be had). It returns the output, or
    // null for silence, and leaves what it has to say in `notes`: the log is the main thread's, so
    // they are written when the opening is waited for.
    using Opener = std::function<std::unique_ptr<AudioOutput>(std::vector<LogEntry>& notes)>;
    explicit OpeningAudioOutput(Opener open);
    ~OpeningAudioOutput() override;

    int Start(const AudioClipPtr& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    // Still opening: the worker prepares the clip once the device is open (the clip must be loaded
    // and stay unchanged until the output is next used). Open: prepared here.
    void Prepare(const AudioClipPtr& clip) override;

    // Waits for the opening to end (once) and logs its notes; the output, or null for silence.
    AudioOutput* Opened();
    bool opening() const { return pending_.valid(); }

private:
    struct Result {
        std::unique_ptr<AudioOutput> output;
        std::vector<LogEntry> notes;
    };
    std::future<Result> pending_;
    std::unique_ptr<AudioOutput> output_;
};

} // namespace engine
