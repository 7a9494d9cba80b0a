#include "app/Cli.h"

#include <cstdio>

namespace hf::app {

int RunCli(int, char**) {
    std::puts("holdfire: not ready yet");
    return 0;
}

}  // namespace hf::app
