#pragma once
// `precinct notifications`: lists the reminders the last start scheduled, from the schedule file in
// the data folder (a desktop has no notification centre to show them).
#include <string>

namespace app {

// Prints one line per notification ("DATE TIME  TITLE: TEXT"); 0 when a schedule was listed.
int RunNotifications(const std::string& dataDir);

} // namespace app
