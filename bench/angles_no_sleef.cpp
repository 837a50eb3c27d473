// Where SLEEF is not installed: the angle benchmark runs without it.
#include "angles_peers.h"

namespace angles_bench {
const SleefLoops *Sleef() { return nullptr; }
}  // namespace angles_bench
