/*
 * Hands the command line unchanged to RunCli, whose result becomes the process's exit code.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return hf::app::RunCli(argc, argv); }
