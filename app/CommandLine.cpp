/*
 * Declares the program's options and subcommands with CLI11, parses the arguments into plain
 * structs and calls the function that carries out the chosen command. AddPlayOptions serves the
 * bare command, play and screenshot, each with an options struct of its own. Validators run inside
 * the parse and refuse a bad value with a message, so no command starts before the whole line is
 * accepted. The order is fixed: declare everything, parse once, then dispatch on the subcommand
 * that was parsed.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/BattleBot.h"
#include "app/BotLoadout.h"
#include "app/BenchCommand.h"
#include "app/GameSession.h"
#include "app/IconCommand.h"
#include "app/NotificationsCommand.h"
#include "app/PlayOptions.h"
#include "app/SimulateCommand.h"
#include "app/SoakCommand.h"
#include "app/ValidateCommand.h"
#include "app/WindowedGame.h"
#include "engine/automation/Script.h"

namespace app {
namespace {

// Checks of the options that automation scripts pass; each refuses with a reason a person can act on.
CLI::Validator LevelNumber() {
    // The text is only tested here; CLI11 converts it for the option afterwards. An empty string
    // means accepted, and any other string is the message shown.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long level = 0;
            // from_chars stops at the first character that does not belong to the number, so the
            // end has to be compared as well: "3x" reads 3 but stops before the x and is refused.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
            if (ec != std::errc() || end != text.data() + text.size()) return "'" + text + "' is not a level number";
            if (level < 1) return "levels start at 1";
            // Reading into a long long lets 3000000000 get this message instead of being called no
            // number. The bound is merely what an int can hold; the content is not known during
            // the parse.
            if (level > std::numeric_limits<int>::max()) return "no level " + text + " (the content names the last)";
            return "";
        },
        "LEVEL");
}

CLI::Validator RunSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double seconds = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // from_chars also reads "inf" and "nan". A NaN is neither below 0 nor above the
            // maximum, so without isfinite it would pass both range tests.
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0 ||
                seconds > engine::Script::kMaxSeconds)
                return "'" + text + "' is not a time in seconds from 0 to " +
                       std::to_string(static_cast<int>(engine::Script::kMaxSeconds));
            return "";
        },
        "SECONDS");
}

// The same rule as a script's `bot` line.
CLI::Validator BotSkill() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // "none" is accepted ahead of ParseSkill, so it need not be a skill that function
            // knows.
            if (text == "none" || BattleBot::ParseSkill(text)) return "";
            return "'" + text + "' is no skill: use weak, medium, strong, none or a number from 0 to 1";
        },
        "SKILL");
}

// The designer's options: the bot's guns, recording and replay, another content folder.
void AddDesignerPlayOptions(CLI::App& command, PlayOptions& o) {
    // The check parses the loadout just for its error and drops the result; the option itself
    // keeps the text.
    command.add_option("--loadout", o.loadout, "the guns of a --level battle: profile, best, or GUN,GUN")
        ->check([](const std::string& text) {
            std::string error;
            return BotLoadout::Parse(text, error) ? std::string() : error;
        });
    command.add_option("--record", o.record, "write the seed, the content's hash and every input with its frame here");
    command.add_option("--replay", o.replay, "play a recording's inputs back (other options of the run are ignored)")
        ->check(CLI::ExistingFile);
    command.add_option("--trace-out", o.traceOut, "write the battle's trace, one event a line, here");
    command.add_option("--content", o.contentDir, "content folder (default: the one the game reads)")
        ->check(CLI::ExistingDirectory);
}

// "1024x768" -> 1024, 768; a window smaller than 320x240 or beyond 8K is refused.
bool ParseWindowSize(const std::string& text, PlayOptions& o) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    // The fourth conversion succeeds only if something follows the height, so a count of exactly 3
    // means the text ended there: "1024x768p" gives 4. The separator is compared too, because %c
    // would take "1024*768".
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x') return false;
    // The range is tested before anything is stored, so a refused size leaves the options as they
    // were.
    if (width < 320 || height < 240 || width > 7680 || height > 4320) return false;
    o.windowWidth = width;
    o.windowHeight = height;
    return true;
}

// The options are bound to the fields of `o` by reference, so the struct has to outlive the parse
// and must not be moved before it.
void AddPlayOptions(CLI::App& command, PlayOptions& o) {
    command.add_flag("--headless", o.headless, "run with no window, GPU or sound device");
    command.add_option("--level", o.level, "play this level (counted from 1) as soon as the menu is up")
        ->check(LevelNumber());
    command.add_option("--bot", o.bot, "let the bot play: weak, medium, strong, a number in [0,1], or none")
        ->check(BotSkill());
    command.add_option("--seconds", o.seconds, "stop after this many seconds (unscaled)")->check(RunSeconds());
    command.add_option("--seed", o.seed, "random seed (0 picks one and prints it)");
    command.add_option("--script", o.script, "input script: lines of 'SECONDS VERB ARGS...'")->check(CLI::ExistingFile);
    command.add_option("--dump-state", o.dumpState, "write the game state as JSON here at the end");
    command.add_option("--data-dir", o.dataDir, "folder for the player's data (absolute)");
    command.add_option("--platform", o.platform, "behave as this platform: linux, android, iphone, ...");
    AddDesignerPlayOptions(command, o);
    // CLI11 runs the check before this callback, so the size is known to be good here and the
    // returned bool can be ignored.
    command.add_option_function<std::string>("--window", [&o](const std::string& size) { ParseWindowSize(size, o); },
                                             "window size WIDTHxHEIGHT in screen points (default 1280x720)")
        ->check(CLI::Validator(
            [](std::string& size) {
                // Written into a throwaway struct, because a check should judge the text without
                // changing the real options.
                PlayOptions probe;
                return ParseWindowSize(size, probe) ? std::string() : "'" + size + "' is not WIDTHxHEIGHT from 320x240 to 7680x4320";
            },
            "WIDTHxHEIGHT"));
    command.add_option("--ads-fill", o.adsFill, "chance that an ad load fills, 0 to 1 (the setting adsFill)")
        ->check(CLI::Range(0.0, 1.0));
    command.add_option("--now", o.now, "run as if started at this local time: \"YYYY-MM-DD HH:MM[:SS]\"");
    command.add_option("--remote-config-url", o.remoteConfigUrl, "fetch the remote configuration from here (http, https, file)");
    command.add_flag("--offline", o.offline, "report no network, whatever the connection test finds");
}

int RunPlay(const PlayOptions& options) {
    if (options.headless) return RunHeadless(options);
    return RunWindowed(options);
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Precinct Z: hold the precinct against the zombie waves."};
    // At most one subcommand may be given; with none, the options held in root start the game.
    cli.require_subcommand(0, 1);
    PlayOptions root;
    AddPlayOptions(cli, root);

    PlayOptions play;
    CLI::App* playCommand = cli.add_subcommand("play", "play the game (the default)");
    AddPlayOptions(*playCommand, play);

    std::string contentDir;
    CLI::App* validateCommand = cli.add_subcommand("validate", "check the content files and list every error");
    validateCommand->add_option("DIR", contentDir, "content folder (default: the one the game reads)");

    PlayOptions shot;
    std::string shotPath;
    double shotAfter = 1.0;
    CLI::App* shotCommand = cli.add_subcommand("screenshot", "play in a window and write one frame as a PNG");
    AddPlayOptions(*shotCommand, shot);
    // This is required only when screenshot is the subcommand given; the other commands are not
    // held to it.
    shotCommand->add_option("--out", shotPath, "the PNG file to write")->required();
    shotCommand->add_option("--after", shotAfter, "unscaled seconds of play before the picture")
        ->check(CLI::NonNegativeNumber);
    std::string showcase;
    shotCommand->add_option("--showcase", showcase, "picture a still line-up instead of the game: models, poses, ...");

    std::string notificationsDataDir;
    CLI::App* notificationsCommand =
        cli.add_subcommand("notifications", "list the reminder notifications the last start scheduled");
    notificationsCommand->add_option("--data-dir", notificationsDataDir, "folder for the player's data (absolute)");

    CLI::App* benchCommand = cli.add_subcommand(
        "bench", "measure the budget figures and print one line each (--only A,B --quick --check A,B --ceiling N=V)");
    // The options of bench are not declared here, so unknown arguments are kept instead of
    // refused, and remaining() passes them on to the benchmark binary.
    benchCommand->allow_extras();

    std::string iconPath;
    CLI::App* iconCommand = cli.add_subcommand("icon", "write the application's icon as a PNG (for installs)");
    iconCommand->add_option("--out", iconPath, "the PNG file to write")->required();

    // Like the structs above, these stay in this function's scope because the parse fills them and
    // the dispatch below reads them.
    SimulateArguments simulate;
    CLI::App* simulateCommand = AddSimulateCommand(cli, simulate);
    SoakArguments soak;
    CLI::App* soakCommand = AddSoakCommand(cli, soak);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error and returns its code. A request for help arrives as an
        // exception too, with code 0, so the test for a nonzero code keeps help from being
        // reported as a failure.
        const int code = cli.exit(e);
        // A designer's tool says what is allowed and exits 2 on a bad argument, as its own checks do.
        return code != 0 && (simulateCommand->parsed() || soakCommand->parsed()) ? 2 : code;
    }
    // Since no more than one subcommand can be parsed, the order of these tests does not matter.
    if (simulateCommand->parsed()) return RunSimulate(simulate);
    if (soakCommand->parsed()) return RunSoak(soak);
    if (benchCommand->parsed()) return RunBench(benchCommand->remaining());
    if (playCommand->parsed()) return RunPlay(play);
    if (validateCommand->parsed()) return RunValidate(contentDir);
    if (shotCommand->parsed()) return RunScreenshot(shot, shotPath, shotAfter, showcase);
    if (notificationsCommand->parsed()) return RunNotifications(notificationsDataDir);
    if (iconCommand->parsed()) return RunIcon(iconPath);
    return RunPlay(root);
}

} // namespace app
