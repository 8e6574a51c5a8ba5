/*
 * Holds the event names that AnalyticsManager writes into its records, so editing a value changes
 * the recorded data.
 */
#pragma once
// The names of the analytics events.
struct AnalyticsEvent {
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_COMPLETE = "level_complete";
    static constexpr const char* LEVEL_FAIL = "level_fail";
    static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr const char* TIMES_PER_FIRST_SECTION = "times_per_first_section";
    // Used as a prefix: table "3" is logged as level_checkpoint3.
    static constexpr const char* LEVEL_CHECKPOINT = "level_checkpoint";
};
