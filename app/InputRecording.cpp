/*
 * Keeps a run's input as a list of changes and converts it to and from JSON. AddFrame appends an
 * entry only when the input differs from the last one, and InputAt finds the entry in force at a
 * frame through a cursor the caller keeps, so a playback goes over the list once. Read checks each
 * field before using it and fills a separate object, so the caller's recording changes only when
 * the whole file is accepted.
 */
#include "app/InputRecording.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/KeyCode.h"
#include "engine/platform/JsonReader.h"

namespace {

// The pointer position counts even while nothing is held, so a mere move is a change too.
bool Same(const engine::RawInput& a, const engine::RawInput& b) {
  return a.pointer.x == b.pointer.x && a.pointer.y == b.pointer.y && a.pointerHeld == b.pointerHeld &&
         a.keys == b.keys;
}

// Stands in for the entry before the first one. It is static because InputAt returns it by
// reference; it also means that leading frames with default input add no entry.
const engine::RawInput& Nothing() {
  static const engine::RawInput none;
  return none;
}

// Reads a whole number field in [min, max]; `where` names the entry for the message.
bool WholeField(const nlohmann::json& j, const char* name, long long min, long long max, const std::string& where,
                long long& out, std::string& error) {
  auto it = j.find(name);
  if (it == j.end()) {
    error = where + " has no \"" + name + "\"";
    return false;
  }
  // The type is tested first because get would throw on a string or another non-number. A fraction
  // such as 3.5 is refused, not rounded.
  if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max) {
    error = where + ": \"" + name + "\" must be a whole number from " + std::to_string(min) + " to " +
            std::to_string(max) + ", not " + engine::JsonReader::Describe(*it);
    return false;
  }
  out = it->get<long long>();
  return true;
}

}  // namespace

// Frames have to arrive in rising order, since entries are appended as they come. The same input
// in frames 5 to 8 leaves one entry, for frame 5.
void InputRecording::AddFrame(long long frame, const engine::RawInput& raw) {
  const engine::RawInput& last = input.empty() ? Nothing() : input.back().input;
  if (!Same(last, raw)) input.push_back({frame, raw});
}

// The cursor counts the entries already begun and never moves back, so start it at 0 and ask for
// frames in order. With entries at frames 3 and 10, frame 2 leaves it at 0 and gives the empty
// input; frame 7 moves it to 1 and gives the entry of frame 3.
const engine::RawInput& InputRecording::InputAt(long long frame, std::size_t& cursor) const {
  while (cursor < input.size() && input[cursor].frame <= frame) ++cursor;
  return cursor == 0 ? Nothing() : input[cursor - 1].input;
}

bool InputRecording::Write(const std::string& file, std::string& error) const {
  nlohmann::json doc;
  doc["seed"] = seed;
  doc["level"] = level;
  doc["frames"] = frames;
  doc["width"] = width;
  doc["height"] = height;
  doc["input"] = nlohmann::json::array();
  for (const Change& c : input) {
    nlohmann::json e{{"frame", c.frame}, {"x", c.input.pointer.x}, {"y", c.input.pointer.y},
                     {"held", c.input.pointerHeld}};
    // The list is left out when no key is down; Read takes a missing list as no keys.
    if (c.input.keys.any()) {
      nlohmann::json keys = nlohmann::json::array();
      for (std::size_t k = 0; k < c.input.keys.size(); ++k)
        if (c.input.keys.test(k)) keys.push_back(k);
      e["keys"] = keys;
    }
    doc["input"].push_back(e);
  }
  doc["presses"] = nlohmann::json::array();
  for (const Press& p : presses) doc["presses"].push_back({{"frame", p.frame}, {"button", p.button}});
  std::ofstream out(file, std::ios::trunc);
  out << doc.dump() << "\n";
  // Closing flushes the buffer, so the test below catches a failed write as well as a failed open.
  out.close();
  if (!out) {
    error = "cannot write \"" + file + "\"";
    return false;
  }
  return true;
}

bool InputRecording::Read(const std::string& file, InputRecording& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  // Parse returns the description of the problem, and an empty text means success.
  if (std::string problem = engine::JsonReader::Parse(text.str(), doc); !problem.empty()) {
    error = "malformed JSON at " + problem;
    return false;
  }
  if (!doc.is_object()) {
    error = "the recording must be a JSON object";
    return false;
  }
  InputRecording r;
  long long n = 0;
  if (!WholeField(doc, "seed", 0, std::numeric_limits<std::uint32_t>::max(), "the recording", n, error)) return false;
  r.seed = static_cast<std::uint32_t>(n);
  if (!WholeField(doc, "level", 1, 1000000, "the recording", n, error)) return false;
  r.level = static_cast<int>(n);
  if (!WholeField(doc, "frames", 0, std::numeric_limits<long long>::max(), "the recording", r.frames, error))
    return false;
  if (!WholeField(doc, "width", 16, 16384, "the recording", n, error)) return false;
  r.width = static_cast<int>(n);
  if (!WholeField(doc, "height", 16, 16384, "the recording", n, error)) return false;
  r.height = static_cast<int>(n);
  for (const char* list : {"input", "presses"}) {
    if (!doc.contains(list) || !doc[list].is_array()) {
      error = std::string("the recording has no \"") + list + "\" list";
      return false;
    }
  }
  // Starting at -1 lets the first entry be frame 0. Each later one must be at least one frame
  // after the previous: after 21, another 21 is refused. InputAt depends on this order.
  long long before = -1;
  for (std::size_t i = 0; i < doc["input"].size(); ++i) {
    const nlohmann::json& e = doc["input"][i];
    const std::string where = "input entry " + std::to_string(i + 1);
    Change c;
    if (!e.is_object()) {
      error = where + " is not an object";
      return false;
    }
    if (!WholeField(e, "frame", before + 1, r.frames, where, c.frame, error)) return false;
    before = c.frame;
    for (const char* axis : {"x", "y"}) {
      if (!e.contains(axis) || !e[axis].is_number()) {
        error = where + ": \"" + axis + "\" must be a number";
        return false;
      }
    }
    c.input.pointer = {e["x"].get<float>(), e["y"].get<float>()};
    if (!e.contains("held") || !e["held"].is_boolean()) {
      error = where + ": \"held\" must be true or false";
      return false;
    }
    c.input.pointerHeld = e["held"].get<bool>();
    if (e.contains("keys")) {
      if (!e["keys"].is_array()) {
        error = where + ": \"keys\" must be a list of key numbers";
        return false;
      }
      for (const nlohmann::json& k : e["keys"]) {
        // The range is tested before set, so the number is a position the key set has.
        if (!k.is_number_unsigned() || k.get<std::size_t>() >= c.input.keys.size()) {
          error = where + ": " + engine::JsonReader::Describe(k) + " is not a key number (0 to " +
                  std::to_string(c.input.keys.size() - 1) + ")";
          return false;
        }
        c.input.keys.set(k.get<std::size_t>());
      }
    }
    r.input.push_back(c);
  }
  before = -1;
  for (std::size_t i = 0; i < doc["presses"].size(); ++i) {
    const nlohmann::json& e = doc["presses"][i];
    const std::string where = "press entry " + std::to_string(i + 1);
    Press p;
    if (!e.is_object()) {
      error = where + " is not an object";
      return false;
    }
    // The lower limit is the previous frame itself, not the one after it, so two presses may share
    // a frame; going back from 21 to 20 is refused.
    if (!WholeField(e, "frame", before, r.frames, where, p.frame, error)) return false;
    before = p.frame;
    // InputReplayer takes every name other than "start" and "next" as retry, so other names have
    // to be stopped here.
    if (!e.contains("button") || !e["button"].is_string() ||
        (e["button"] != "start" && e["button"] != "next" && e["button"] != "retry")) {
      error = where + ": \"button\" must be \"start\", \"next\" or \"retry\"";
      return false;
    }
    p.button = e["button"].get<std::string>();
    r.presses.push_back(p);
  }
  out = std::move(r);
  return true;
}
