/*
 * Builds a timeline by rewriting each member's delay; the members then run as ordinary tweens in
 * the manager. The cursor marks where the next Append starts and lastStart where a Join starts,
 * both counted without the sequence's own delay.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

void TweenSequence::Place(const Tween& tween, float at) {
    TweenRecord* seq = Record();
    TweenRecord* member = tween.Record();
    if (!seq || !member || member == seq) return;
    // The member keeps its own delay, counted from its place; the sequence's delay comes first.
    const float ownDelay = member->delay;
    // Sequence delay 1, place 2, own delay 0.5 and duration 1 give a member delay of 3.5 and move
    // the cursor to at least 3.5. The max below keeps a short joined tween from pulling the cursor
    // back.
    member->delay = seq->delay + at + ownDelay;
    seq->lastStart = at;
    seq->cursor = std::max(seq->cursor, at + ownDelay + member->duration);
    seq->members.push_back(tween);
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (TweenRecord* seq = Record()) Place(tween, seq->cursor);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (TweenRecord* seq = Record()) Place(tween, seq->lastStart);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (TweenRecord* seq = Record()) {
        // A Join after an interval therefore starts together with the interval, not after it.
        seq->lastStart = seq->cursor;
        seq->cursor += std::max(0.0f, seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    // Checked first, or the callback tween would be made anyway and fire on its own.
    if (!Record()) return *this;
    Tween call = TweenManager::Current()->Callback(std::move(callback));
    return Append(call);
}

TweenSequence& TweenSequence::SetDelay(float seconds) {
    TweenRecord* seq = Record();
    if (!seq) return *this;
    // Only the difference is applied: going from 1 to 0.25 shifts by -0.75, which takes a member's
    // delay from 1.5 to 0.75.
    const float shift = std::max(0.0f, seconds) - seq->delay;
    seq->delay += shift;
    std::vector<Tween> members = seq->members;
    for (Tween& m : members) m.SetDelay(m.delay() + shift);
    return *this;
}

} // namespace engine
