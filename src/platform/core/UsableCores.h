// How many cores this process may run on: its affinity mask where the system has one (a game
// started under taskset, or in a container, gets fewer than the machine has), else what the
// standard library reports; at least one.
#pragma once

namespace platform {

unsigned usableCores();

}  // namespace platform
