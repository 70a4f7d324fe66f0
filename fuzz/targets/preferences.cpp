// The preference store: any bytes are preferences.json when the store opens.
// Each entry it takes reads back as its own kind. (Saving is left out: each
// save flushes the disk, which would hold the run to a hundred inputs a
// second; the writing has tests of its own.)
#include <cstdlib>

#include "engine/platform/PreferenceStore.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  fuzz::ClearFolder();
  const std::string path = fuzz::Write("preferences.json", data, size);
  engine::PreferenceStore store(path);
  store.SetAutoSave(false);
  for (const auto& key : store.Keys()) {
    const auto kind = store.KindOf(key);
    if (!kind) std::abort();  // listed but not held
    if (*kind == engine::PreferenceKind::Int && store.GetInt(key, 1) != store.GetInt(key, 2)) std::abort();
    if (*kind == engine::PreferenceKind::Float && store.GetFloat(key, 1) != store.GetFloat(key, 2)) std::abort();
    if (*kind == engine::PreferenceKind::String && store.GetString(key, "a") != store.GetString(key, "b")) std::abort();
  }
  return 0;
}
