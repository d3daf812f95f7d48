/*
 * Turns the text of a content file into a JSON tree and then checks its members while they are
 * copied into typed records. Parsing runs through a handler that keeps a stack of the open lists
 * and objects, so a failure can be given the path where it happened. The resulting tree is read by
 * `ObjectReader`, whose typed reads fetch through `Member`, which also notes the key as asked for.
 * Problems are appended to one shared list instead of being thrown, so reading goes on after a bad
 * member. The tree must outlive the readers, which hold only a pointer into it.
 */
#include "game/content/json_reader.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "game/content/asset_files.h"

namespace Tolvik::Level {

namespace {

// Builds the value tree like the library's own parser, and also knows the JSON path of the value
// being read, so that a bad number or a syntax error is named where it is. Nesting is bounded:
// a deep file is refused before anything recursive (printing, destroying) meets it.
class ContentSax : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;
  // With `false` the base does not throw on a parse error; failure travels back as a `false`
  // return, which stops the parser.
  explicit ContentSax(Json& root) : Base(root, false) {}

  // These handlers hide the base's instead of overriding them; the parser is a template on the
  // handler's type, so its calls still land here. The base stores the value first, and only then
  // does `Done` move the path on.
  bool null() { return Base::null() && Done(); }
  bool boolean(bool v) { return Base::boolean(v) && Done(); }
  bool number_integer(Json::number_integer_t v) { return Base::number_integer(v) && Done(); }
  bool number_unsigned(Json::number_unsigned_t v) { return Base::number_unsigned(v) && Done(); }
  bool number_float(Json::number_float_t v, const std::string& s) { return Base::number_float(v, s) && Done(); }
  bool string(Json::string_t& v) { return Base::string(v) && Done(); }
  bool binary(Json::binary_t& v) { return Base::binary(v) && Done(); }
  // `Open` runs first, so a container beyond the depth limit is refused before the base adds it to
  // the tree.
  bool start_object(std::size_t n) { return Open(false) && Base::start_object(n); }
  // Only the copy kept for the path is shortened; the base gets the full key. `frames_` cannot be
  // empty here, because a key occurs only inside an object that `start_object` has pushed.
  bool key(Json::string_t& k) {
    frames_.back().key = k.size() > kMaxQuoted ? k.substr(0, kMaxQuoted) + "..." : k;
    frames_.back().hasKey = true;
    return Base::key(k);
  }
  // The object's own frame must go before `Done` runs: the finished object is itself a value of
  // its parent, and it is the parent's position that has to advance.
  bool end_object() { return Close() && Base::end_object() && Done(); }
  bool start_array(std::size_t n) { return Open(true) && Base::start_array(n); }
  bool end_array() { return Close() && Base::end_array() && Done(); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    std::string what = e.what();
    // The library's text starts with a bracketed tag such as "[json.exception...] "; the message
    // keeps what follows the first "] ".
    if (const auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    if (what.size() > kMaxQuoted) what = what.substr(0, kMaxQuoted) + "...";
    Fail("not valid JSON: " + what);
    return false;
  }

  // Empty as long as nothing has failed; `ParseText` reads both strings after the parse.
  std::string error;
  std::string errorPath;

 private:
  // One open list or object. Read from the outermost to the innermost, the frames spell the path
  // of the value being parsed.
  struct Frame {
    bool isArray = false;
    size_t next = 0;  // in a list: the index of the element being read
    bool hasKey = false;
    std::string key;  // in an object: the member being read
  };

  bool Open(bool isArray) {
    // With a limit of 64, the 64th nested container still opens and the 65th fails. As it has not
    // been pushed, the reported path names the refused container itself.
    if (frames_.size() >= kMaxContentDepth) {
      Fail("nested deeper than " + std::to_string(kMaxContentDepth) + " levels");
      return false;
    }
    frames_.push_back({isArray, 0, false, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  // A value is complete: the enclosing list moves to its next element, the object to its next key.
  bool Done() {
    // No open frame means that the value just finished was the root.
    if (frames_.empty()) return true;
    Frame& f = frames_.back();
    if (f.isArray)
      ++f.next;
    else
      f.hasKey = false;
    return true;
  }
  void Fail(std::string message) {
    // The first failure wins, as it carries the path nearest to the cause.
    if (!error.empty()) return;
    error = std::move(message);
    // For an object at key "levelDatas", a list at index 3 and an object at key "CountMiniBoss"
    // this builds "levelDatas", then "levelDatas[3]", then "levelDatas[3].CountMiniBoss". An
    // object between two members adds nothing.
    for (const Frame& f : frames_) {
      if (f.isArray)
        errorPath += "[" + std::to_string(f.next) + "]";
      else if (f.hasKey)
        errorPath += (errorPath.empty() ? "" : ".") + f.key;
    }
  }

  std::vector<Frame> frames_;
};

void Report(Problems& problems, ContentProblem::Severity severity, const std::string& file, const std::string& path,
            const std::string& message) {
  problems.push_back({severity, file, path, message});
}

// The float a JSON number stands for, when it has one: finite and within float range.
bool AsFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  // The range is tested as a double because converting one beyond float range is undefined. 1e39,
  // for example, is a finite double but is refused here. `out` is untouched on failure.
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// A point's coordinates: finite and within the world, so that nothing is placed out of reach.
template <size_t N>
bool ReadPoint(Problems& problems, const std::string& file, const std::string& path, const Json& v, float (&out)[N],
               const char* shape) {
  // Shape comes before range: the loop indexes `v` only while `numbers` holds, so a value that is
  // not a list, or has the wrong length, is never indexed.
  bool numbers = v.is_array() && v.size() == N;
  for (size_t i = 0; numbers && i < N; ++i) numbers = v[i].is_number();
  if (!numbers) {
    Report(problems, ContentProblem::Severity::Error, file, path, std::string("must be a list of ") + shape + " (got " + Shown(v) + ")");
    return false;
  }
  // A failure may leave `out` partly filled, so the callers pass a local array and copy it only on
  // success.
  for (size_t i = 0; i < N; ++i)
    if (!AsFloat(v[i], out[i]) || std::fabs(out[i]) > kMaxCoordinate) {
      Report(problems, ContentProblem::Severity::Error, file, path,
             "must hold numbers from -" + NumberText(kMaxCoordinate) + " to " + NumberText(kMaxCoordinate) + " (got " + Shown(v) + ")");
      return false;
    }
  return true;
}

// Lists and objects are named by kind alone, which keeps a "wrong type" message short however
// large the value is.
std::string TypeName(const Json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number()) return v.dump();
  if (v.is_string()) return "the text " + Shown(v);
  if (v.is_array()) return "a list";
  return "an object";
}

// Returns -1 for anything but a hex digit; `Color` checks for that before it combines digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The stream's default of six significant digits hides the noise of widening a float: 0.35f prints
// as "0.35", not "0.3499999940".
std::string NumberText(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string Describe(const ContentProblem& p) {
  std::string out = p.file + ": ";
  if (!p.path.empty()) out += p.path + ": ";
  if (!p.isError()) out += "warning: ";
  return out + p.message;
}

std::optional<Json> ParseText(Problems& problems, const std::string& file, const std::string& text) {
  Json root;
  ContentSax sax(root);
  // The last argument makes the parse strict: text left over after the root value is an error too.
  // A half-built `root` is dropped on failure.
  if (Json::sax_parse(text, &sax, Json::input_format_t::json, true) && sax.error.empty()) return root;
  Report(problems, ContentProblem::Severity::Error, file, sax.errorPath, sax.error.empty() ? "not valid JSON" : sax.error);
  return std::nullopt;
}

std::optional<Json> ParseFile(Problems& problems, const AssetFiles& files, const std::string& relative) {
  const eng::FileRead read = files.Read(relative);
  if (!read.bytes) {
    // The empty path marks a problem of the whole file.
    Report(problems, ContentProblem::Severity::Error, files.Name(relative), "", read.error);
    return std::nullopt;
  }
  return ParseText(problems, files.Name(relative), *read.bytes);
}

bool ReadVec2(Problems& problems, const std::string& file, const std::string& path, const Json& v, eng::Vec2& out) {
  float xy[2];
  if (!ReadPoint(problems, file, path, v, xy, "two numbers [x, y]")) return false;
  out = {xy[0], xy[1]};
  return true;
}

bool ReadVec3(Problems& problems, const std::string& file, const std::string& path, const Json& v, eng::Vec3& out) {
  float xyz[3];
  if (!ReadPoint(problems, file, path, v, xyz, "three numbers [x, y, z]")) return false;
  out = {xyz[0], xyz[1], xyz[2]};
  return true;
}

bool ReadUnitFloat(Problems& problems, const std::string& file, const std::string& path, const Json& v, float& out) {
  float value = 0.0f;
  if (!AsFloat(v, value) || value < 0.0f || value > 1.0f) {
    Report(problems, ContentProblem::Severity::Error, file, path, "must be a position from 0 to 1 along the path (got " + Shown(v) + ")");
    return false;
  }
  out = value;
  return true;
}

std::string Shown(const Json& v) {
  bool cut = false;
  Json shortened;
  const Json* shown = &v;
  // A long text is cut before it is dumped, so a huge one is not escaped in full just to be thrown
  // away.
  if (v.is_string() && v.get_ref<const std::string&>().size() > kMaxQuoted) {
    shortened = v.get_ref<const std::string&>().substr(0, kMaxQuoted);
    shown = &shortened;
    cut = true;
  }
  // The cut above can split a multi-byte character. The default error handler would throw on such
  // a text; `replace` puts a substitute character there.
  std::string text = shown->dump(-1, ' ', false, Json::error_handler_t::replace);
  // The 2 allows for the quotes: a plain text of exactly 200 characters dumps to 202 and is shown
  // whole. Escapes can still exceed that, as 150 line breaks dump to 302 characters and are cut
  // here.
  if (text.size() > kMaxQuoted + 2) {
    text.resize(kMaxQuoted);
    cut = true;
  }
  return cut ? text + "..." : text;
}

// Wrapping the text in `Json` selects the other overload and gives the same quoting and escaping.
std::string Shown(const std::string& text) { return Shown(Json(text)); }

// Keeps a pointer to `value`, not a copy. If it is not an object, `object_` stays null and later
// reads fail without adding more messages.
ObjectReader::ObjectReader(Problems& problems, std::string file, std::string path, const Json& value)
    : problems_(problems), file_(std::move(file)), path_(std::move(path)) {
  if (value.is_object())
    object_ = &value;
  else
    Report(problems_, ContentProblem::Severity::Error, file_, path_, "must be an object (got " + TypeName(value) + ")");
}

// Runs at the end of the reader's scope, so these warnings follow the problems its reads reported.
// A key whose value was rejected is not listed, since `Member` noted it before the check.
ObjectReader::~ObjectReader() {
  if (!object_) return;
  for (const auto& [key, value] : object_->items())
    if (!read_.contains(key))
      Warning(key.size() > kMaxQuoted ? key.substr(0, kMaxQuoted) + "..." : key, "unknown key, ignored (a typo?)");
}

// Does not mark the key as read; a key that is only tested here still draws the unknown-key
// warning.
bool ObjectReader::Has(const char* key) const { return object_ && object_->contains(key); }

std::string ObjectReader::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void ObjectReader::Error(const std::string& key, const std::string& message) {
  Report(problems_, ContentProblem::Severity::Error, file_, PathOf(key), message);
}

void ObjectReader::Warning(const std::string& key, const std::string& message) {
  Report(problems_, ContentProblem::Severity::Warning, file_, PathOf(key), message);
}

// Gives null when there is nothing to check, having reported a missing required key. A JSON `null`
// counts as present, so it goes on to the caller's type check even for an optional key.
const Json* ObjectReader::Member(const char* key, Need need) {
  if (!object_) return nullptr;
  read_.insert(key);
  const auto it = object_->find(key);
  if (it == object_->end()) {
    if (need == Need::Required) Error(key, "missing");
    return nullptr;
  }
  return &*it;
}

bool ObjectReader::Int(const char* key, int32_t& out, Need need, std::optional<int64_t> min, std::optional<int64_t> max) {
  const Json* v = Member(key, need);
  if (!v) return false;
  // Holds for signed and unsigned integers, but not for 3.0, which the parser stores as a float.
  if (!v->is_number_integer()) {
    Error(key, "must be a whole number (got " + TypeName(*v) + ")");
    return false;
  }
  // Large unsigned values must be caught before the conversion below: 18446744073709551615 would
  // turn into -1 as an `int64_t`.
  if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t{INT32_MAX}) {
    Error(key, "must be at most " + std::to_string(INT32_MAX) + " (got " + Shown(*v) + ")");
    return false;
  }
  const int64_t value = v->get<int64_t>();
  // The caller's bounds are narrowed to the `int32_t` range, so the final cast cannot lose
  // anything.
  const int64_t lo = std::max<int64_t>(min.value_or(INT32_MIN), INT32_MIN);
  const int64_t hi = std::min<int64_t>(max.value_or(INT32_MAX), INT32_MAX);
  if (value < lo) {
    Error(key, "must be at least " + std::to_string(lo) + " (got " + std::to_string(value) + ")");
    return false;
  }
  if (value > hi) {
    Error(key, "must be at most " + std::to_string(hi) + " (got " + std::to_string(value) + ")");
    return false;
  }
  out = static_cast<int32_t>(value);
  return true;
}

// Whole numbers are accepted as well. On any failure `out` keeps its earlier value, which lets a
// record's default stand.
bool ObjectReader::Float(const char* key, float& out, Need need, std::optional<float> min, std::optional<float> max) {
  const Json* v = Member(key, need);
  if (!v) return false;
  if (!v->is_number()) {
    Error(key, "must be a number (got " + TypeName(*v) + ")");
    return false;
  }
  float value = 0.0f;
  if (!AsFloat(*v, value)) {
    Error(key, "must be a finite number (got " + Shown(*v) + ")");
    return false;
  }
  // Value and bound are compared as floats, so 0.1 in a file meets a minimum of 0.1f; as a double
  // it would fall just below it.
  if (min && value < *min) {
    Error(key, "must be at least " + NumberText(*min) + " (got " + NumberText(value) + ")");
    return false;
  }
  if (max && value > *max) {
    Error(key, "must be at most " + NumberText(*max) + " (got " + NumberText(value) + ")");
    return false;
  }
  out = value;
  return true;
}

bool ObjectReader::Bool(const char* key, bool& out, Need need) {
  const Json* v = Member(key, need);
  if (!v) return false;
  if (!v->is_boolean()) {
    Error(key, "must be true or false (got " + TypeName(*v) + ")");
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool ObjectReader::String(const char* key, std::string& out, Need need) {
  const Json* v = Member(key, need);
  if (!v) return false;
  if (!v->is_string()) {
    Error(key, "must be a text in quotes (got " + TypeName(*v) + ")");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool ObjectReader::Vec2(const char* key, eng::Vec2& out, Need need) {
  const Json* v = Member(key, need);
  return v && ReadVec2(problems_, file_, PathOf(key), *v, out);
}

bool ObjectReader::Vec3(const char* key, eng::Vec3& out, Need need) {
  const Json* v = Member(key, need);
  return v && ReadVec3(problems_, file_, PathOf(key), *v, out);
}

bool ObjectReader::Color(const char* key, Color32& out, Need need) {
  const Json* v = Member(key, need);
  if (!v) return false;
  // A value that is not text becomes an empty string, which fails the length test and ends in the
  // same message as a malformed colour.
  const std::string text = v->is_string() ? v->get<std::string>() : "";
  bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  for (size_t i = 1; ok && i < text.size(); ++i) ok = HexDigit(text[i]) >= 0;
  if (!ok) {
    Error(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (got " + Shown(*v) + ")");
    return false;
  }
  // Joins two digits, the first being the high one. "#FF8000" gives 15*16+15 = 255, 8*16+0 = 128
  // and 0, with 255 as the fourth value because none was written.
  auto byte = [&text](size_t at) { return static_cast<uint8_t>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])); };
  out = {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : uint8_t{255}};
  return true;
}

// The part of `Enum` that does not depend on the enum's type. `known` grows during the search and
// is complete only when nothing matched, which is when the message needs it.
bool ObjectReader::EnumValue(const char* key, const Json& v, int64_t& out,
                             const std::vector<std::pair<std::string, int64_t>>& names) {
  std::string known;
  for (const auto& [name, value] : names) {
    known += (known.empty() ? "" : ", ") + name;
    if ((v.is_string() && v.get<std::string>() == name) || (v.is_number_integer() && v.get<int64_t>() == value)) {
      out = value;
      return true;
    }
  }
  Error(key, "must be one of " + known + " (got " + Shown(v) + ")");
  return false;
}

bool ObjectReader::Object(const char* key, Need need, const std::function<void(ObjectReader&)>& read) {
  const Json* v = Member(key, need);
  if (!v) return false;
  ObjectReader inner(problems_, file_, PathOf(key), *v);
  if (inner.valid()) read(inner);
  // True says that the member was an object, not that its own members were valid; those problems
  // are in the list. Leaving the function destroys `inner`, which then reports its unknown keys.
  return inner.valid();
}

size_t ObjectReader::Array(const char* key, Need need,
                           const std::function<void(const Json&, const std::string&, size_t)>& read, size_t minCount,
                           std::optional<size_t> maxCount) {
  const Json* v = Member(key, need);
  if (!v) return 0;
  if (!v->is_array()) {
    Error(key, "must be a list (got " + TypeName(*v) + ")");
    return 0;
  }
  // A wrong length is reported but does not stop the reading, so the elements' own problems show
  // up in the same run. The count returned includes elements that `read` rejected.
  if (v->size() < minCount)
    Error(key, "must hold at least " + std::to_string(minCount) + " entries (got " + std::to_string(v->size()) + ")");
  if (maxCount && v->size() > *maxCount)
    Error(key, "must hold at most " + std::to_string(*maxCount) + " entries (got " + std::to_string(v->size()) + ")");
  for (size_t i = 0; i < v->size(); ++i) read((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]", i);
  return v->size();
}

size_t ObjectReader::Objects(const char* key, Need need, const std::function<void(ObjectReader&, size_t)>& read,
                             size_t minCount, std::optional<size_t> maxCount) {
  return Array(
      key, need,
      [&](const Json& element, const std::string& path, size_t i) {
        // Each element has its own reader, so its unknown keys are reported before the next
        // element begins. Elements that are not objects are skipped, yet `i` remains the position
        // in the list.
        ObjectReader inner(problems_, file_, path, element);
        if (inner.valid()) read(inner, i);
      },
      minCount, maxCount);
}

// `out` is cleared at once, so unlike the single-value reads this discards earlier contents even
// if the key is missing. A bad point makes the result false, but the valid points around it stay
// in `out`, in order.
template <class V>
bool ObjectReader::PointList(const char* key, std::vector<V>& out, Need need, size_t minCount, PointReader<V> readPoint) {
  bool ok = true;
  out.clear();
  const bool present = Has(key);
  Array(
      key, need,
      [&](const Json& element, const std::string& path, size_t) {
        V p{0.0f};
        if (readPoint(problems_, file_, path, element, p))
          out.push_back(p);
        else
          ok = false;
      },
      minCount);
  return present && ok && out.size() >= minCount;
}

// `V` is deduced from both the list and the reader function, so a mismatched pair does not
// compile.
bool ObjectReader::Vec2List(const char* key, std::vector<eng::Vec2>& out, Need need, size_t minCount) {
  return PointList(key, out, need, minCount, &ReadVec2);
}

bool ObjectReader::Vec3List(const char* key, std::vector<eng::Vec3>& out, Need need, size_t minCount) {
  return PointList(key, out, need, minCount, &ReadVec3);
}

}  // namespace Tolvik::Level
