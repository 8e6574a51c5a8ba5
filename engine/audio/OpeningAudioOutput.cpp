#include "engine/audio/OpeningAudioOutput.h"

#include <system_error>

namespace engine {

OpeningAudioOutput::OpeningAudioOutput(Opener open) {
    auto task = [open = std::move(open)] {
        Result r;
        r.output = open(r.notes);
        return r;
    };
    try {
        pending_ = std::async(std::launch::async, task);
    } catch (const std::system_error&) {
        pending_ = std::async(std::launch::deferred, task); // no worker: opened on first use
    }
}

// A device still opening is waited for, so it is closed here and not on a worker left behind.
OpeningAudioOutput::~OpeningAudioOutput() { Opened(); }

AudioOutput* OpeningAudioOutput::Opened() {
    if (!pending_.valid()) return output_.get();
    Result r = pending_.get();
    output_ = std::move(r.output);
    for (const LogEntry& note : r.notes) Log::Write(note.level, note.text);
    return output_.get();
}

void OpeningAudioOutput::Prepare(const AudioClipPtr& clip) {
    if (!pending_.valid()) {
        if (output_) output_->Prepare(clip);
        return;
    }
    auto opening = std::make_shared<std::future<Result>>(std::move(pending_));
    try {
        pending_ = std::async(std::launch::async, [opening, clip] {
            Result r = opening->get();
            if (r.output) r.output->Prepare(clip);
            return r;
        });
    } catch (const std::system_error&) {
        pending_ = std::move(*opening); // no worker: the clip is converted at its first play
    }
}

int OpeningAudioOutput::Start(const AudioClipPtr& clip, float volume, bool loop) {
    AudioOutput* out = Opened();
    return out ? out->Start(clip, volume, loop) : 0;
}

void OpeningAudioOutput::SetVolume(int voice, float volume) {
    if (AudioOutput* out = Opened()) out->SetVolume(voice, volume);
}

void OpeningAudioOutput::Stop(int voice) {
    if (AudioOutput* out = Opened()) out->Stop(voice);
}

} // namespace engine
