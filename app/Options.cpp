/*
 * Turns the command line into an Options value or a single error message. ParseOptions goes
 * through the arguments once and checks each value as it is read; rules about combinations wait
 * until after the loop, so the order of the options does not matter. The first problem ends the
 * parsing with nullopt and its text in `error`. ScreenshotFileForFrame relies on the file ending
 * that ParseOptions has checked.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// The whole text must be the number: "12x", " 5", "+5" and an empty text fail, and so does a value
// too big for long long. A minus sign is accepted, so callers check the range themselves. `out`
// may already be written when this returns false, as "12x" stores 12.
bool ParseNumber(const std::string& text, long long& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

// "shot.PNG" with frame 30 becomes "shot-30.PNG". The name needs at least four characters, or the
// subtraction below wraps round.
std::string ScreenshotFileForFrame(const std::string& screenshot, long long frame) {
  // The extension is ".png" (checked with the options), in whatever case it was given.
  const std::size_t dot = screenshot.size() - 4;
  return screenshot.substr(0, dot) + "-" + std::to_string(frame) + screenshot.substr(dot);
}

std::string UsageText() {
  return "usage: game [check] [options]\n"
         "       game build-road data/roads/NAME.json --out templates/levels/NAME.json\n"
         "       game bake-nav [--level N]\n"
         "  check               load every content file under assets/ and report each error\n"
         "  balance [--json]    play every level with every bot strategy and print the results\n"
         "  build-road ROAD     turn a road data file into a level template (paths under assets/)\n"
         "  --out FILE          where build-road writes the template (and it bakes the level's navigation)\n"
         "  bake-nav            bake every level's navigation (or --level N's) into its shipped file\n"
         "  --headless          run without a window\n"
         "  --frames N          run N frames (headless: prints a summary and exits)\n"
         "  --bot NAME          let a bot play (headless): runner[:STRATEGY], or arcade\n"
         "  --level N           start at level N (from 1)\n"
         "  --scene FILE        load this scene file (relative to assets/) instead of scene 0\n"
         "  --data-dir DIR      keep saves and preferences in DIR\n"
         "  --assets DIR        read content from DIR instead of the built-in assets folder\n"
         "  --screenshot FILE   write a PNG of the last frame (opens the window; 60 frames unless --frames)\n"
"  --record FILE       write the run's input (per frame, with the seed and level) as JSON\n"
         "  --replay FILE       play a recorded run back, frame for frame\n"
         "  --seed N            seed the game's random numbers (0 to 4294967295)\n"
         "  --size WxH          window size in pixels (default 540x960, a portrait phone)\n"
         "  --verbose           also show the engine's debug lines\n"
         "  --help              show this text\n";
}

// `args` must not include the program's own name, which would be refused as an unknown argument.
// When an option is repeated the later value replaces the earlier one, except for --screenshot-at,
// which adds to its list.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // `what` says what the value is, for the message when it is missing; a
    // following option is taken as a missing value, not as the value.
    auto value = [&](const char* name, const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string("option ") + name + " needs " + what;
        return nullptr;
      }
      // rfind from position 0 is a prefix test. A single dash is let through, so "--frames -5"
      // reaches the number check and gets its more exact message.
      if (args[i + 1].rfind("--", 0) == 0) {
        error = std::string("option ") + name + " needs " + what + ", but the option \"" + args[i + 1] +
                "\" follows it";
        return nullptr;
      }
      // Moves the loop's own index, so the value is not read again as an argument. The pointer
      // leads into `args` and needs no copy.
      return &args[++i];
    };
    // Commands are matched like options, so they may stand anywhere on the line.
    if (a == "check") {
      o.check = true;
    } else if (a == "balance") {
      o.balance = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "build-road") {
      const std::string* v = value("build-road", "a road data file");
      if (!v) return std::nullopt;
      o.buildRoad = *v;
    } else if (a == "bake-nav") {
      o.bakeNav = true;
    } else if (a == "--out") {
      const std::string* v = value("--out", "a file name");
      if (!v) return std::nullopt;
      o.buildRoadOut = *v;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--frames") {
      const std::string* v = value("--frames", "a number of frames");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        error = "option --frames takes a whole number of 0 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--level") {
      const std::string* v = value("--level", "a level number");
      if (!v) return std::nullopt;
      long long n;
      // `n` has no starting value; it is compared only after ParseNumber has succeeded. The upper
      // limit is the one InputRecording::Read sets for a level, and it fits an int.
      if (!ParseNumber(*v, n) || n < 1 || n > 1000000) {
        error = "option --level takes a level number of 1 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.level = static_cast<int>(n);
    } else if (a == "--bot") {
      const std::string* v = value("--bot", "the name of a bot strategy (\"runner\")");
      if (!v) return std::nullopt;
      // The name is kept as given, without a check here.
      o.bot = *v;
    } else if (a == "--scene") {
      const std::string* v = value("--scene", "a scene file");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir", "a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--assets") {
      const std::string* v = value("--assets", "a folder");
      if (!v) return std::nullopt;
      o.assetsDir = *v;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot", "a file name ending in .png");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--screenshot-at") {
      const std::string* v = value("--screenshot-at", "frame numbers N[,M...]");
      if (!v) return std::nullopt;
      // Cuts the list at its commas: "30,60" gives 30, then 60. A trailing comma leaves an empty
      // last part, which ParseNumber refuses.
      std::size_t from = 0;
      while (true) {
        const std::size_t comma = v->find(',', from);
        const std::string part = v->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        long long frame = 0;
        if (!ParseNumber(part, frame) || frame < 1) {
          error = "option --screenshot-at takes frame numbers of 1 or more separated by commas; \"" + part +
                  "\" in \"" + *v + "\" is not one";
          return std::nullopt;
        }
        o.screenshotAt.push_back(frame);
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
      // unique removes only equal neighbours, so the sort has to come first: "60,30,60" ends as
      // 30, 60.
      std::sort(o.screenshotAt.begin(), o.screenshotAt.end());
      o.screenshotAt.erase(std::unique(o.screenshotAt.begin(), o.screenshotAt.end()), o.screenshotAt.end());
    } else if (a == "--record") {
      const std::string* v = value("--record", "a file name");
      if (!v) return std::nullopt;
      o.record = *v;
    } else if (a == "--replay") {
      const std::string* v = value("--replay", "a recorded run (a file written by --record)");
      if (!v) return std::nullopt;
      o.replay = *v;
    } else if (a == "--seed") {
      const std::string* v = value("--seed", "a seed number");
      if (!v) return std::nullopt;
      // The limit is the largest 32-bit unsigned number, the type a recording keeps its seed in.
      // Since 0 is a valid seed, the replay check below takes any seed of 0 or more as given.
      if (!ParseNumber(*v, o.seed) || o.seed < 0 || o.seed > 4294967295LL) {
        error = "option --seed takes a whole number from 0 to 4294967295, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--size") {
      const std::string* v = value("--size", "a size WIDTHxHEIGHT");
      if (!v) return std::nullopt;
      std::size_t x = v->find('x');
      long long w = 0, h = 0;
      // The text is split at the first small x, so "540x960" gives 540 and 960, while "540x960x2"
      // fails on "960x2". InputRecording::Read has the same limits of 16 and 16384, so a size
      // accepted here can also be read back from a recording.
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384) {
        error = "option --size takes WIDTHxHEIGHT in pixels (16 to 16384 each), not \"" + *v + "\"";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Tested after the loop so that "--json balance" works as well as "balance --json".
  if (o.json && !o.balance) {
    error = "option --json goes with balance only";
    return std::nullopt;
  }
  // build-road and --out are required together, and the two tests cover one missing without the
  // other. An empty value counts as not given.
  if (!o.buildRoad.empty() && o.buildRoadOut.empty()) {
    error = "build-road needs --out FILE (the level template to write, e.g. templates/levels/Level3.json)";
    return std::nullopt;
  }
  if (o.buildRoad.empty() && !o.buildRoadOut.empty()) {
    error = "option --out goes with build-road only";
    return std::nullopt;
  }
  if (!o.replay.empty()) {
    // The recording names its own seed and level and holds the player's input.
    const char* clash = !o.record.empty() ? "--record" : !o.bot.empty() ? "--bot" : o.level >= 1 ? "--level"
                        : o.seed >= 0 ? "--seed" : nullptr;
    // Just one clash is named, the first in the order --record, --bot, --level, --seed.
    if (clash) {
      error = std::string("option --replay plays the recorded input, seed and level, so it cannot go with ") + clash;
      return std::nullopt;
    }
  }
  if (!o.screenshotAt.empty() && o.screenshot.empty()) {
    error = "option --screenshot-at needs --screenshot FILE.png (the pictures are named after it)";
    return std::nullopt;
  }
  if (!o.screenshot.empty()) {
    if (o.headless) {
      error = "option --screenshot needs the window, so it cannot go with --headless";
      return std::nullopt;
    }
    // A name shorter than four characters gives an empty ending, which fails the comparison below;
    // without the size test the subtraction would wrap round.
    std::string ext = o.screenshot.size() >= 4 ? o.screenshot.substr(o.screenshot.size() - 4) : "";
    // Only this copy is put in lower case; the file name keeps the case it was given. The cast
    // matters because tolower is undefined for negative char values.
    for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext != ".png") {
      error = "option --screenshot writes a PNG file; give a name ending in .png, not \"" + o.screenshot + "\"";
      return std::nullopt;
    }
  }
  return o;
}
