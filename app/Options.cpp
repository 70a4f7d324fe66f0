#include "app/Options.h"

#include <charconv>

namespace {

bool ParseNumber(const std::string& text, long long& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
  return "usage: game [check] [options]\n"
         "  check               load every content file under assets/ and report each error\n"
         "  --headless          run without a window\n"
         "  --frames N          run N frames (headless: prints a summary and exits)\n"
         "  --bot NAME          let a bot play (headless)\n"
         "  --level N           start at level N\n"
         "  --scene FILE        load this scene file (relative to assets/) instead of scene 0\n"
         "  --data-dir DIR      keep saves and preferences in DIR\n"
         "  --assets DIR        read content from DIR instead of the built-in assets folder\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --help              show this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string("option ") + name + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "check") {
      o.check = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        error = "option --frames takes a whole number of 0 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--level") {
      const std::string* v = value("--level");
      if (!v) return std::nullopt;
      long long n;
      if (!ParseNumber(*v, n) || n < 0 || n > 1000000) {
        error = "option --level takes a level number of 0 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.level = static_cast<int>(n);
    } else if (a == "--bot") {
      const std::string* v = value("--bot");
      if (!v) return std::nullopt;
      o.bot = *v;
    } else if (a == "--scene") {
      const std::string* v = value("--scene");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--assets") {
      const std::string* v = value("--assets");
      if (!v) return std::nullopt;
      o.assetsDir = *v;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}
