/*
 * Holds the one shared output pointer, null until Use sets it.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {
namespace {
AudioOutput* g_output = nullptr;
}

AudioOutput* AudioOutput::Current() { return g_output; }
void AudioOutput::Use(AudioOutput* output) { g_output = output; }

} // namespace engine
