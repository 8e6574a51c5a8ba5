/*
 * Resolves the data folder, reads the stored schedule from it and prints the entries in the order
 * they were read, with errors kept on stderr so that stdout holds only the listing.
 */
#include "app/NotificationsCommand.h"

#include <cstdio>

#include "app/DataFolder.h"
#include "engine/platform/NotificationCenter.h"

namespace app {

int RunNotifications(const std::string& dataDir) {
    std::string error;
    auto folder = ResolveDataFolder(dataDir, error);
    // Exit code 2 means no data folder; 1 below means its schedule could not be read.
    if (!folder) {
        std::fprintf(stderr, "precinct: %s\n", error.c_str());
        return 2;
    }
    auto schedule = engine::NotificationCenter::ReadSchedule(*folder, error);
    if (!schedule) {
        std::fprintf(stderr, "precinct: %s\n", error.c_str());
        return 1;
    }
    for (const engine::LocalNotification& n : *schedule)
        std::printf("%s %s  %s: %s\n", n.deliveryTime.DateText().c_str(), n.deliveryTime.TimeText().c_str(),
                    n.title.c_str(), n.body.c_str());
    // An empty schedule still succeeds: the loop prints nothing and this line reports 0.
    std::printf("%zu notifications scheduled\n", schedule->size());
    return 0;
}

} // namespace app
