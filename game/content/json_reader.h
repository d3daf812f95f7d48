// Reads the members of one JSON object of a content file into a record, checking types and
// ranges and reporting each problem with the file and the member's JSON path. Keys that no
// reader asked for are reported as warnings when the reader goes out of scope: likely typos.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/content_problem.h"
#include "game/level/asset_ref.h"
#include "game/level/color32.h"

namespace Tolvik::Level {

using Json = nlohmann::json;

enum class Need { Required, Optional };

template <class E>
struct EnumName {
  const char* name;
  E value;
};

class ObjectReader {
 public:
  // Reports "must be an object" when `value` is not one; every read then does nothing.
  ObjectReader(Problems& problems, std::string file, std::string path, const Json& value);
  ~ObjectReader();
  ObjectReader(const ObjectReader&) = delete;
  ObjectReader& operator=(const ObjectReader&) = delete;

  bool valid() const { return object_ != nullptr; }
  bool Has(const char* key) const;
  const std::string& file() const { return file_; }
  std::string PathOf(const std::string& key) const;
  Problems& problems() { return problems_; }

  void Error(const std::string& key, const std::string& message);
  void Warning(const std::string& key, const std::string& message);

  // Each returns true when the member was present and valid (and then stored into `out`).
  bool Int(const char* key, int32_t& out, Need need, std::optional<int64_t> min = {},
           std::optional<int64_t> max = {});
  bool Float(const char* key, float& out, Need need, std::optional<float> min = {}, std::optional<float> max = {});
  bool Bool(const char* key, bool& out, Need need);
  bool String(const char* key, std::string& out, Need need);
  bool Vec2(const char* key, eng::Vec2& out, Need need);
  bool Vec3(const char* key, eng::Vec3& out, Need need);
  // "#RRGGBB" or "#RRGGBBAA".
  bool Color(const char* key, Color32& out, Need need);
  // By the enumerator's name ("MachineGun") or its number.
  template <class E>
  bool Enum(const char* key, E& out, Need need, std::span<const EnumName<E>> names);
  // A name that must be one of `catalog`'s keys; `what` says what kind of thing it names.
  template <class T, class A>
  bool Name(const char* key, AssetRef<A>& out, Need need, const std::map<std::string, T>& catalog, const char* what);
  // A nested object read by `read`.
  bool Object(const char* key, Need need, const std::function<void(ObjectReader&)>& read);
  // A list; `read` gets each element with its path "key[i]". Returns the element count (0 when
  // missing or wrong). `minCount`/`maxCount` bound its length.
  size_t Array(const char* key, Need need, const std::function<void(const Json&, const std::string& path, size_t)>& read,
               size_t minCount = 0, std::optional<size_t> maxCount = {});
  // A list of objects, each read by its own ObjectReader.
  size_t Objects(const char* key, Need need, const std::function<void(ObjectReader&, size_t)>& read,
                 size_t minCount = 0, std::optional<size_t> maxCount = {});
  bool Vec2List(const char* key, std::vector<eng::Vec2>& out, Need need, size_t minCount = 0);
  bool Vec3List(const char* key, std::vector<eng::Vec3>& out, Need need, size_t minCount = 0);

 private:
  template <class V>
  using PointReader = bool (*)(Problems&, const std::string& file, const std::string& path, const Json&, V&);
  template <class V>
  bool PointList(const char* key, std::vector<V>& out, Need need, size_t minCount, PointReader<V> readPoint);
  const Json* Member(const char* key, Need need);
  bool EnumValue(const char* key, const Json& value, int64_t& out, const std::vector<std::pair<std::string, int64_t>>& names);

  Problems& problems_;
  std::string file_;
  std::string path_;
  const Json* object_ = nullptr;
  std::set<std::string> read_;
};

class AssetFiles;

// A message quotes at most this many characters of a bad value or name.
inline constexpr size_t kMaxQuoted = 200;
// Lists and objects nest at most this deep in a content file.
inline constexpr size_t kMaxContentDepth = 64;
// Every coordinate in the content lies within this many metres of the origin.
inline constexpr float kMaxCoordinate = 10000.0f;

// Parses one content text; reports a syntax error, a number beyond range or too deep nesting
// with the JSON path where it was found, and then gives no value. `file` names it in messages.
std::optional<Json> ParseText(Problems& problems, const std::string& file, const std::string& text);
// Reads and parses one file of the content; reports a file that cannot be read as above.
std::optional<Json> ParseFile(Problems& problems, const AssetFiles& files, const std::string& relative);

// A value as a message shows it: its JSON text, cut to about kMaxQuoted characters.
std::string Shown(const Json& value);
std::string Shown(const std::string& text);
// A number as a message shows it: "0.35", "1e+30".
std::string NumberText(double v);

// Element helpers for Array().
bool ReadVec2(Problems& problems, const std::string& file, const std::string& path, const Json& value, eng::Vec2& out);
bool ReadVec3(Problems& problems, const std::string& file, const std::string& path, const Json& value, eng::Vec3& out);
// A position along a path, from 0 to 1.
bool ReadUnitFloat(Problems& problems, const std::string& file, const std::string& path, const Json& value, float& out);

template <class E>
bool ObjectReader::Enum(const char* key, E& out, Need need, std::span<const EnumName<E>> names) {
  const Json* value = Member(key, need);
  if (!value) return false;
  std::vector<std::pair<std::string, int64_t>> table;
  for (const auto& n : names) table.emplace_back(n.name, static_cast<int64_t>(n.value));
  int64_t raw = 0;
  if (!EnumValue(key, *value, raw, table)) return false;
  out = static_cast<E>(raw);
  return true;
}

template <class T, class A>
bool ObjectReader::Name(const char* key, AssetRef<A>& out, Need need, const std::map<std::string, T>& catalog,
                        const char* what) {
  std::string name;
  if (!String(key, name, need)) return false;
  if (!catalog.contains(name)) {
    std::string known;
    for (const auto& [k, v] : catalog) {
      if (known.size() > kMaxQuoted) {
        known += ", ...";
        break;
      }
      known += (known.empty() ? "" : ", ") + k;
    }
    Error(key, "no " + std::string(what) + " named " + Shown(name) +
                   (known.empty() ? " (there are none)" : " (known: " + known + ")"));
    return false;
  }
  out.name = name;
  return true;
}

}  // namespace Tolvik::Level
