// Persistent key-value settings: ints and strings by key in one SQLite file. Every write is its own
// committed transaction, so a crash right after a write keeps it; a Batch stores several writes in
// one commit, all of them or none. Until Open is called the store lives in memory (tests).
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

class Settings {
 public:
  enum class Access {
    Writable,  // the file is open and takes writes
    ReadOnly,  // the file was read but cannot be written: nothing of this run is stored
    Memory,    // no file (tests, or no store could be opened at all)
    NotKept,   // the file takes writes, but the platform keeps none of it past this run (a browser
               // that refuses the page storage)
  };

  // Opens (or creates) the file. Only a file that SQLite finds damaged is moved aside under a dated
  // name and replaced by a fresh one; a store that is busy is waited for, and one that cannot be
  // written (a full disk, a read-only folder) is read and kept read-only. Each case gets a log line.
  // False only if no store could be read at all (the game then plays from an empty memory store).
  // Where the platform keeps the folder in storage of its own, each commit is written through.
  static bool Open(const std::filesystem::path& file);
  // Back to a fresh in-memory store.
  static void Close();
  static Access access();

  // A stored value exactly as it is, for callers that check its range themselves. A value of a
  // kind this version does not know (written by a later one, or by hand) reads as Unknown with
  // whatever its number and text hold; it is never read as an int or a string.
  struct Value {
    enum class Kind { Int, Text, Unknown };
    Kind kind = Kind::Int;
    long long number = 0;
    std::string text;
  };
  static std::optional<Value> Get(const std::string& key);
  // Stores an Int or a Text value; an Unknown one cannot be written and gives false.
  static bool Set(const std::string& key, const Value& value);
  // Copies the value of `key`, byte for byte and with its kind, to "<key>.damaged" (or
  // ".damaged.2", ".3"... when an older, different damaged value is kept there already) and returns
  // the key it went to. The value under `key` stays until it is overwritten.
  static std::string KeepAside(const std::string& key);

  // A value that is not a 32-bit int (a string, or a number out of range) reads as the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // Writes return false when the value could not be stored (the reason is logged once per run of
  // failures, not for every write).
  static bool SetInt(const std::string& key, int value);
  static bool SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Runs `writes` and stores everything they wrote in one commit. False, with nothing of it
  // stored, when any of the writes or the commit failed. Batches nest into the outermost one.
  static bool Batch(const std::function<void()>& writes);
};

}  // namespace eng
