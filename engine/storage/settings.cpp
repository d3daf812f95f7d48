#include "engine/storage/settings.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace eng {

namespace {

// One open database with its prepared statements. Values carry their kind, so an int read of a
// string key gives the default rather than a guess.
class Store {
 public:
  ~Store() { Close(); }

  bool OpenFile(const std::filesystem::path& file) {
    Close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (Prepare(file.string())) return true;
    Close();
    if (std::filesystem::exists(file, ec)) {
      const std::filesystem::path aside = AsideName(file);
      std::filesystem::rename(file, aside, ec);
      if (ec) {
        LogError("Settings file " + file.string() + " cannot be read and cannot be moved aside: " + ec.message());
        return OpenMemory();
      }
      for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path extra = file;
        extra += suffix;
        std::filesystem::remove(extra, ec);
      }
      LogWarning("Settings file " + file.string() + " was damaged; it was moved to " + aside.string() +
                 " and a fresh one was started");
    }
    if (Prepare(file.string())) return true;
    LogError("Settings file " + file.string() + " cannot be opened; settings are kept in memory only");
    Close();
    OpenMemory();
    return false;
  }

  bool OpenMemory() {
    Close();
    return Prepare(":memory:");
  }

  void EnsureOpen() {
    if (!db_) OpenMemory();
  }

  void Close() {
    for (sqlite3_stmt** s : {&get_, &set_, &del_, &delAll_}) {
      if (*s) sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  // Reads a row: kind 0 = int, 1 = string. False when the key is absent.
  bool Get(const std::string& key, int& kind, long long& number, std::string& text) {
    EnsureOpen();
    if (!get_) return false;
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    if (sqlite3_step(get_) == SQLITE_ROW) {
      found = true;
      kind = sqlite3_column_int(get_, 0);
      number = sqlite3_column_int64(get_, 1);
      const unsigned char* t = sqlite3_column_text(get_, 2);
      text = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_reset(get_);
    return found;
  }

  void Set(const std::string& key, int kind, long long number, const std::string& text) {
    EnsureOpen();
    if (!set_) return;
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(set_, 2, kind);
    sqlite3_bind_int64(set_, 3, number);
    sqlite3_bind_text(set_, 4, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    Step(set_, "save '" + key + "'");
  }

  void Delete(const std::string& key) {
    EnsureOpen();
    if (!del_) return;
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Step(del_, "delete '" + key + "'");
  }

  void DeleteAll() {
    EnsureOpen();
    if (delAll_) Step(delAll_, "delete all settings");
  }

 private:
  static std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path aside = file;
    aside += std::string(".damaged-") + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
      aside = file;
      aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
    }
    return aside;
  }

  bool Prepare(const std::string& name) {
    if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return false;
    sqlite3_busy_timeout(db_, 2000);
    // quick_check reads every page header, so a file that only looks like a database is caught now.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !QuickCheckOk() ||
        !Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
              "number INTEGER NOT NULL DEFAULT 0, text TEXT NOT NULL DEFAULT '')"))
      return false;
    return sqlite3_prepare_v2(db_, "SELECT kind, number, text FROM settings WHERE key = ?1", -1, &get_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO settings (key, kind, number, text) VALUES (?1, ?2, ?3, ?4) "
                              "ON CONFLICT(key) DO UPDATE SET kind = ?2, number = ?3, text = ?4",
                              -1, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM settings", -1, &delAll_, nullptr) == SQLITE_OK;
  }

  bool QuickCheckOk() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW;
    if (ok) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      ok = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
    }
    sqlite3_finalize(st);
    return ok;
  }

  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // Each write runs on its own in autocommit mode: it is committed when Step returns.
  void Step(sqlite3_stmt* st, const std::string& what) {
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) LogError("Settings could not " + what + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(st);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  sqlite3_stmt* delAll_ = nullptr;
};

Store& TheStore() {
  static Store store;
  return store;
}

constexpr int kInt = 0;
constexpr int kString = 1;

}  // namespace

bool Settings::Open(const std::filesystem::path& file) { return TheStore().OpenFile(file); }

void Settings::Close() { TheStore().OpenMemory(); }

int Settings::GetInt(const std::string& key, int defaultValue) {
  int kind = 0;
  long long number = 0;
  std::string text;
  if (!TheStore().Get(key, kind, number, text) || kind != kInt) return defaultValue;
  return static_cast<int>(number);
}

void Settings::SetInt(const std::string& key, int value) { TheStore().Set(key, kInt, value, ""); }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
  int kind = 0;
  long long number = 0;
  std::string text;
  if (!TheStore().Get(key, kind, number, text) || kind != kString) return defaultValue;
  return text;
}

void Settings::SetString(const std::string& key, const std::string& value) {
  TheStore().Set(key, kString, 0, value);
}

bool Settings::HasKey(const std::string& key) {
  int kind = 0;
  long long number = 0;
  std::string text;
  return TheStore().Get(key, kind, number, text);
}

void Settings::DeleteKey(const std::string& key) { TheStore().Delete(key); }

void Settings::DeleteAll() { TheStore().DeleteAll(); }

}  // namespace eng
