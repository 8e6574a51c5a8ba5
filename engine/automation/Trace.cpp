/*
 * Records battle events into one process-wide state that every static method reaches through S().
 * Add does the work: it formats a line in a stack buffer, folds it into the running hash, raises
 * the total and the count for its kind, then hands the text to the sink. Begin clears the hash and
 * counts but keeps the sink, while Reset drops the sink too.
 */
#include "engine/automation/Trace.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

struct State {
    bool recording = false;
    std::int64_t firstFrame = 0;
    std::int64_t endFrame = 0;
    std::uint64_t hash = kFnvOffset;
    int lines = 0;
    // Lines per kind. The game has a dozen kinds, so a fixed table holds them and a battle's first
    // line of a kind takes no heap; a kind past its room, or with a longer name, goes to the map.
    struct KindCount {
        char name[24];
        std::size_t length;
        int count;
    };
    // Only the first kindCount entries mean anything; Begin resets that number and leaves old
    // names in place.
    std::array<KindCount, 32> kinds{};
    std::size_t kindCount = 0;
    std::map<std::string, int, std::less<>> moreKinds;
    std::function<void(std::string_view)> sink;

    int* CountOf(std::string_view kind) {
        for (std::size_t i = 0; i < kindCount; ++i)
            if (std::string_view(kinds[i].name, kinds[i].length) == kind) return &kinds[i].count;
        auto it = moreKinds.find(kind);
        return it == moreKinds.end() ? nullptr : &it->second;
    }
    void Count(std::string_view kind) {
        if (int* count = CountOf(kind)) {
            ++*count;
        } else if (kindCount < kinds.size() && kind.size() <= sizeof(KindCount::name)) {
            // Reached only after CountOf has missed, so a kind lives in the table or the map,
            // never both. A 24-character name fits because length is stored and no terminator is
            // needed.
            KindCount& k = kinds[kindCount++];
            std::memcpy(k.name, kind.data(), kind.size());
            k.length = kind.size();
            k.count = 1;
        } else {
            moreKinds.emplace(std::string(kind), 1);
        }
    }
};
State& S() {
    static State state;
    return state;
}

void Fold(std::string_view text) {
    // Unsigned, since a sign-extended byte above 127 would flip the hash's upper bits too.
    for (unsigned char c : text) {
        S().hash ^= c;
        S().hash *= kFnvPrime;
    }
}

} // namespace

void Trace::Begin() {
    State& s = S();
    s.recording = true;
    s.firstFrame = Time::frameCount();
    s.hash = kFnvOffset;
    s.lines = 0;
    s.kindCount = 0;
    s.moreKinds.clear();
}

void Trace::End() {
    // The guard keeps a second End from moving the end frame.
    if (S().recording) S().endFrame = Time::frameCount();
    S().recording = false;
}

std::int64_t Trace::frames() { return (S().recording ? Time::frameCount() : S().endFrame) - S().firstFrame; }
bool Trace::recording() { return S().recording; }

void Trace::Add(std::string_view kind, const char* detailFormat, ...) {
    State& s = S();
    if (!s.recording) return;
    char line[256];
    int n = std::snprintf(line, sizeof line, "%lld %.*s", static_cast<long long>(Time::frameCount() - s.firstFrame),
                          static_cast<int>(kind.size()), kind.data());
    // At most 254 characters may be present here: the space makes 255, leaving one byte for the
    // terminator.
    if (detailFormat && n > 0 && n < static_cast<int>(sizeof line) - 1) {
        line[n++] = ' ';
        std::va_list args;
        va_start(args, detailFormat);
        const int m = std::vsnprintf(line + n, sizeof line - static_cast<size_t>(n), detailFormat, args);
        va_end(args);
        if (m > 0) n += m;
    }
    if (n < 0) return;
    // The formatters return the length they wanted, not what fitted: 10 characters plus a
    // 300-character detail gives 310, cut here to 255.
    const std::string_view text(line, std::min<size_t>(static_cast<size_t>(n), sizeof line - 1));
    Fold(text);
    // Without a separator, "ab" then "c" would hash the same as "a" then "bc".
    Fold("\n");
    ++s.lines;
    s.Count(kind);
    // The view points into this call's stack buffer, so a sink that keeps the line must copy it.
    if (s.sink) s.sink(text);
}

std::uint64_t Trace::Hash() { return S().hash; }

std::string Trace::HashText() {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(S().hash));
    return text;
}

int Trace::Count(std::string_view kind) {
    const int* count = S().CountOf(kind);
    return count ? *count : 0;
}

int Trace::lines() { return S().lines; }

void Trace::SetSink(std::function<void(std::string_view line)> sink) { S().sink = std::move(sink); }

void Trace::Reset() { S() = State{}; }

} // namespace engine
