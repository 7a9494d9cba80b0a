#pragma once

namespace hf::app {

/// The `holdfire` command: parses the arguments and runs the chosen subcommand.
/// Returns the process exit status.
int RunCli(int argc, char** argv);

}  // namespace hf::app
