#pragma once
// Silences the log's printing for one scope; captures still record everything.
#include "engine/log/Log.h"

class QuietLog {
public:
    QuietLog() : previous_(engine::Log::Echo()) { engine::Log::SetEcho(false); }
    ~QuietLog() { engine::Log::SetEcho(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool previous_;
};
