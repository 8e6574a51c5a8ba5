#pragma once
// The battery rule of a windowed loop: a minimised or unfocused window draws nothing and sleeps on
// its events. Asked once per pass of the loop, before the frame, it says whether to skip the frame
// and wait. The first pass after the pause still runs a frame, since the game hears of the pause in
// a frame (and saves there); a quit asked meanwhile runs frames too, so that it is carried out.
namespace engine {

class PauseIdler {
public:
    // True: skip this frame and wait on events. False: run it.
    bool Idle(bool paused, bool quitPending) {
        if (!paused || quitPending) {
            pauseHeard_ = paused;
            return false;
        }
        if (!pauseHeard_) {
            pauseHeard_ = true;
            return false;
        }
        return true;
    }

private:
    bool pauseHeard_ = false; // a frame has run since the window was paused
};

} // namespace engine
