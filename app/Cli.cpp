/*
 * Picks a subcommand by the first word of the command line from one constant table, which also
 * supplies the help text, and returns that subcommand's exit status. Help that was asked for goes
 * to stdout with status 0; a missing or unknown word is a usage error on stderr.
 */
#include "app/Cli.h"

#include <array>
#include <iostream>
#include <string_view>

#include "app/Commands.h"

namespace hf::app {

namespace {

struct Command {
    std::string_view name;
    std::string_view summary;
    int (*run)(const Args&);
};

// The array size has to match the rows: a larger one would add a blank row whose `run` is null.
constexpr std::array<Command, 6> kCommands{{
    {"play", "play the game in a window", &RunPlayCommand},
    {"sim", "run the game headless for a number of frames or game seconds", &RunSimCommand},
    {"prefs", "list, set and delete the keys of a save file", &RunPrefsCommand},
    {"scenes", "list the scenes: build index, name, kind", &RunScenesCommand},
    {"validate", "check every content file", &RunValidateCommand},
    {"gallery", "draw scripted moments of the game to pictures in a hidden window",
     &RunGalleryCommand},
}};

void PrintTopUsage(std::ostream& out) {
    out << "usage: holdfire COMMAND [options]\n"
           "Hold Fire, a one-finger cover shooter. Every command takes --help.\n\ncommands:\n";
    for (const Command& c : kCommands) {
        // Pads names to 10 columns, so "sim" gets 7 spaces. A name longer than 10 would wrap the
        // unsigned subtraction to a huge count.
        out << "  " << c.name << std::string(10 - c.name.size(), ' ') << c.summary << '\n';
    }
}

}  // namespace

int RunCli(int argc, char** argv) {
    if (argc < 2) {
        PrintTopUsage(std::cerr);
        return kExitUsage;
    }
    std::string_view word = argv[1];
    if (word == "--help" || word == "-h" || word == "help") {
        PrintTopUsage(std::cout);
        return kExitOk;
    }
    for (const Command& c : kCommands) {
        // `holdfire sim --help` passes on just "--help", so help after a command name is left to
        // that command.
        if (c.name == word) return c.run(Args(argv + 2, argv + argc));
    }
    if (word.substr(0, 1) == "-") {
        std::cerr << "holdfire: unknown option '" << word << "' (try holdfire --help)\n";
    } else {
        std::cerr << "holdfire: unknown command '" << word << "' (try holdfire --help)\n";
    }
    return kExitUsage;
}

}  // namespace hf::app
