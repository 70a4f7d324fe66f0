#pragma once
// The animation content of one folder (controllers, clips): a file is named
// by its path under the folder, with or without the folder and ".json"; it is
// read once per run and assets folder, and `game check` reads every file of
// the folder. The one place that knows how such names become files.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/data/LoadError.h"

namespace engine {

class ContentFileCacheBase {
 public:
  using Check = std::function<void(const std::string& rel, LoadErrors& errors)>;
  // Makes `game check` run `check` on every file of `folder`.
  ContentFileCacheBase(std::string folder, std::string kind, Check check);

  // "figure/Walk" in "clips" is "clips/figure/Walk.json".
  std::string PathOf(const std::string& name) const;

 protected:
  // The cache key of a file of the current assets folder; empty (with an
  // error naming the kind) for a path that would leave it.
  std::string KeyOf(const std::string& rel, LoadErrors* errors) const;

 private:
  std::string folder_;
  std::string kind_;
};

template <class T>
class ContentFileCache : public ContentFileCacheBase {
 public:
  using Reader = std::shared_ptr<T> (*)(const std::string& rel, LoadErrors& errors);

  // `kind` names the content in errors: "clip" gives "a clip path may not
  // leave the assets folder".
  ContentFileCache(std::string folder, std::string kind, Reader read)
      : ContentFileCacheBase(std::move(folder), std::move(kind), [read](const std::string& rel, LoadErrors& errors) { read(rel, errors); }),
        read_(read) {}

  // None (with the problems in `errors`) when the file is missing or wrong;
  // a file that failed is read again on the next request.
  std::shared_ptr<T> Load(const std::string& name, LoadErrors* errors) {
    const std::string rel = PathOf(name);
    const std::string key = KeyOf(rel, errors);
    if (key.empty()) return nullptr;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    LoadErrors local;
    std::shared_ptr<T> loaded = read_(rel, local);
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    if (loaded) cache_[key] = loaded;
    return loaded;
  }

  void Clear() { cache_.clear(); }

 private:
  Reader read_;
  std::map<std::string, std::shared_ptr<T>> cache_;
};

}  // namespace engine
