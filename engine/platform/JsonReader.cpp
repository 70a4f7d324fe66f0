#include "engine/platform/JsonReader.h"

#include <new>

namespace engine {

using nlohmann::json;

namespace {

// The library's own parser, keeping the position and text of the first
// problem instead of throwing it, and stopping at the first list or object
// that opens a level beyond the limit. The library parses without recursion,
// so counting here is enough; a separate scan of every byte before parsing
// cost a fifth of the reading time.
class Collector : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit Collector(json& root) : json_sax_dom_parser(root, false) {}

  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
    failed = true;
    this->position = position;
    what = ex.what();
    return false;
  }
  bool start_object(std::size_t elements) { return Deeper() && json_sax_dom_parser::start_object(elements); }
  bool start_array(std::size_t elements) { return Deeper() && json_sax_dom_parser::start_array(elements); }
  bool end_object() {
    --depth;
    return json_sax_dom_parser::end_object();
  }
  bool end_array() {
    --depth;
    return json_sax_dom_parser::end_array();
  }

  bool failed = false;
  bool tooDeep = false;
  std::size_t position = 0;
  std::string what;

 private:
  bool Deeper() {
    if (++depth <= JsonReader::kMaxDepth) return true;
    tooDeep = true;
    return false;
  }
  int depth = 0;
};

// The library's message without its id ("[json.exception.parse_error.101] ")
// and its own position, which is given once, counted the same way for every file.
std::string Reason(const std::string& what) {
  std::string reason = what;
  if (!reason.empty() && reason[0] == '[') {
    const std::size_t close = reason.find("] ");
    if (close != std::string::npos) reason = reason.substr(close + 2);
  }
  if (reason.rfind("parse error", 0) == 0) {
    const std::size_t colon = reason.find(": ");
    if (colon != std::string::npos) reason = reason.substr(colon + 2);
  }
  return reason;
}

// The byte just past the first bracket that opens a level beyond the limit,
// or 0. Brackets inside strings do not count. Only a text found too deep is
// scanned, for the place of its error.
std::size_t TooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonReader::kMaxDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

}  // namespace

std::string JsonReader::Where(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonReader::Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::array: return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " item" : " items");
    case json::value_t::object: return "an object of " + std::to_string(value.size()) + (value.size() == 1 ? " key" : " keys");
    case json::value_t::string: {
      const std::string& s = value.get_ref<const std::string&>();
      if (s.size() <= 40) return value.dump(-1, ' ', false, json::error_handler_t::replace);
      // Cut at a character boundary so the text stays UTF-8.
      std::size_t cut = 40;
      while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
      return json(s.substr(0, cut)).dump(-1, ' ', false, json::error_handler_t::replace) + "...";
    }
    case json::value_t::binary:
    case json::value_t::discarded: return "an unsupported value";
    default: return value.dump();
  }
}

std::string JsonReader::Parse(std::string_view text, json& out) {
  out = nullptr;
  json parsed;
  Collector collector(parsed);
  try {
    json::sax_parse(text, &collector);
  } catch (const json::exception& e) {
    // Raised outside the parser's error path; no position is known.
    return Where(text, text.size() + 1) + ": " + Reason(e.what());
  } catch (const std::bad_alloc&) {
    return Where(text, text.size() + 1) + ": the file is too large to read";
  }
  if (collector.tooDeep) {
    const std::size_t deep = TooDeep(text);
    return Where(text, deep ? deep : text.size() + 1) + ": lists and objects nest deeper than " +
           std::to_string(kMaxDepth) + " levels";
  }
  if (collector.failed) return Where(text, collector.position) + ": " + Reason(collector.what);
  out = std::move(parsed);
  return {};
}

}  // namespace engine
