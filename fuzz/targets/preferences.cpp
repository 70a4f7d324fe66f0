// The preference store: any bytes are preferences.json when the store opens.
// What it takes must save and open again to the same entries.
#include <cstdlib>

#include "engine/platform/PreferenceStore.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  fuzz::ClearFolder();
  const std::string path = fuzz::Write("preferences.json", data, size);
  std::vector<std::string> keys;
  {
    engine::PreferenceStore store(path);
    store.SetAutoSave(false);
    keys = store.Keys();
    for (const auto& k : keys) (void)store.GetString(k, store.GetInt(k) ? "" : "");
    store.SetInt("fuzz", 1);
    if (!store.Save()) return 0;
  }
  engine::PreferenceStore reopened(path);
  reopened.SetAutoSave(false);
  std::vector<std::string> after = reopened.Keys();
  std::erase(after, std::string("fuzz"));
  std::erase(keys, std::string("fuzz"));
  if (after != keys) std::abort();
  return 0;
}
