// The save text reader: any bytes are read as a save text. A text it takes
// is written again, and that text must read back to itself.
#include <cstdlib>
#include <stdexcept>

#include "fuzz/support/FuzzFiles.h"
#include "game/save/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<EntitySaveSystem::SaveData> tree;
  try {
    tree = EntitySaveSystem::SaveData::FromText(fuzz::Text(data, size));
  } catch (const std::runtime_error&) {
    return 0;  // unreadable: the manager keeps it aside
  }
  if (!tree) return 0;
  std::string text;
  try {
    text = tree->ToText();
  } catch (const std::runtime_error&) {
    return 0;  // a value that cannot be written is refused, not written wrong
  }
  auto again = EntitySaveSystem::SaveData::FromText(text);
  if (!again || again->ToText() != text) std::abort();
  return 0;
}
