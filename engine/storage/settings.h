// Persistent key-value settings: ints and strings by key in one SQLite file. Every write is its own
// committed transaction, so a crash right after a write keeps it. Until Open is called the store
// lives in memory (tests).
#pragma once
#include <filesystem>
#include <string>

namespace eng {

class Settings {
 public:
  // Opens (or creates) the file; a file that is not a usable database is moved aside under a dated
  // name, a fresh one is started and a log line says so. False only if no store could be opened.
  static bool Open(const std::filesystem::path& file);
  // Back to a fresh in-memory store.
  static void Close();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
};

}  // namespace eng
