#pragma once
// One line that pins down where a run stands: the level, whether its result
// screen shows, the runner's power, place and place across the road, the
// weapon's statistics, where the physical bodies lie and the coins. Two runs
// that print the same line after the same frames ended the same way.
#include <string>

namespace engine {
class World;
}

std::string DescribeRunState(engine::World& world);
