/*
 * Keeps key/value settings in one SQLite table behind a single process-wide Store that the static
 * Settings methods work through. Opening tries the file for writing and checks its integrity; a
 * damaged file is moved aside for a fresh one, and a file that cannot be written is copied into
 * memory instead. Reads and writes reuse prepared statements, and the writes callers ask for pass
 * through Write, which refuses them on a read-only store and tracks whether a batch has failed. A
 * read or write made before any open works on an empty store in memory.
 */
#include "engine/storage/settings.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/persistent_store.h"

namespace eng {

namespace {

// How long a store that another program holds locked is waited for, per statement.
constexpr int kBusyWaitMs = 5000;
// These numbers are stored in the kind column of existing files, so changing them would make saved
// rows read as another kind.
constexpr int kInt = 0;
constexpr int kString = 1;

// The result picks the next step of opening: Damaged moves the file aside, Unwritable falls back
// to a copy in memory, and Busy is tried again inside OpenWaiting.
enum class OpenResult { Ok, Damaged, Unwritable, Busy };

// Only damage that SQLite itself reports is damage; a full disk, a read-only file or folder, a lock
// held too long or a missing permission leave the file as it is.
OpenResult Classify(int rc) {
  // Extended result codes carry the primary code in their low byte: 517 (busy, stale snapshot) &
  // 0xff gives 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::Busy;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenResult::Damaged : OpenResult::Unwritable;
}

// A file name as an SQLite URI path: everything but plain characters percent-encoded.
std::string UriPath(const std::filesystem::path& file) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file:";
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(file, ec);
  // Bytes are taken unsigned so that one above 127 still gives table indexes 0 to 15. A space
  // (0x20) becomes %20, and a '?' in the name becomes %3F, so it cannot be mistaken for the start
  // of the query that OpenReadOnly appends.
  for (const unsigned char c : (ec ? file : full).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// One open database with its prepared statements. Values carry their kind, so an int read of a
// string key gives the default rather than a guess.
class Store {
 public:
  ~Store() { Close(); }

  // Returns true when the store holds what the file had or a fresh start, even if nothing can be
  // saved; access() tells which. False means an existing file could not be read at all, and an
  // empty memory store is in use. A file that is still unusable after the move goes the read-only
  // way.
  bool OpenFile(const std::filesystem::path& file) {
    Close();
    std::error_code ec;
    // An error here is not checked, because opening the file then fails as well and supplies the
    // reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string why;
    OpenResult result = OpenWaiting(file, why);
    if (result == OpenResult::Damaged) {
      Close();
      if (!MoveAside(file, why)) return OpenReadOnly(file, "it is damaged and cannot be moved aside");
      result = OpenWaiting(file, why);
    }
    if (result == OpenResult::Ok) {
      access_ = Settings::Access::Writable;
      if (persistent_store::Refused()) {
        access_ = Settings::Access::NotKept;
        LogWarning("The storage for settings file " + file.string() +
                   " is refused; the game plays, but progress will not be kept after this run");
      }
      return true;
    }
    Close();
    return OpenReadOnly(file, why);
  }

  bool OpenMemory() {
    Close();
    access_ = Settings::Access::Memory;
    return Prepare();
  }

  void Close() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones. Nulling the pointers makes a second Close harmless and lets the methods see that a
    // statement is not there.
    for (sqlite3_stmt** s : {&get_, &set_, &copy_, &same_, &del_, &delAll_}) {
      if (*s) sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    failing_ = false;
    batchDepth_ = 0;
  }

  Settings::Access access() const { return access_; }

  // Empty only when there is no row. A row with an unexpected kind comes back as Unknown, so
  // callers can tell an unreadable value from a missing one.
  std::optional<Settings::Value> Get(const std::string& key) {
    EnsureOpen();
    if (!get_) return std::nullopt;
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Settings::Value> value;
    if (sqlite3_step(get_) == SQLITE_ROW) {
      value.emplace();
      // SQLite columns can hold other types than they declare, so the stored type is checked as
      // well as the value. It is asked before the column is read as a number, since a converting
      // read leaves the type undefined.
      const bool whole = sqlite3_column_type(get_, 0) == SQLITE_INTEGER;
      const long long kind = sqlite3_column_int64(get_, 0);
      using Kind = Settings::Value::Kind;
      value->kind = !whole ? Kind::Unknown
                    : kind == kInt && sqlite3_column_type(get_, 1) == SQLITE_INTEGER ? Kind::Int
                    : kind == kString                                              ? Kind::Text
                                                                                   : Kind::Unknown;
      value->number = sqlite3_column_int64(get_, 1);
      const unsigned char* t = sqlite3_column_text(get_, 2);
      value->text = t ? reinterpret_cast<const char*>(t) : "";
    }
    // The text was copied above because its pointer dies with this reset. The reset also ends the
    // read, which would otherwise hold its snapshot of the file open.
    sqlite3_reset(get_);
    return value;
  }

  // Refuses an Unknown value, since its original storage cannot be rebuilt from the fields; Copy
  // is the way to duplicate such a row. The column that the kind does not use is written as 0 or
  // empty text, so nothing of an earlier value stays behind.
  bool Set(const std::string& key, const Settings::Value& value) {
    EnsureOpen();
    if (!set_ || value.kind == Settings::Value::Kind::Unknown) return false;
    const bool isInt = value.kind == Settings::Value::Kind::Int;
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(set_, 2, isInt ? kInt : kString);
    sqlite3_bind_int64(set_, 3, isInt ? value.number : 0);
    const std::string& text = isInt ? std::string() : value.text;
    sqlite3_bind_text(set_, 4, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return Write(set_, "save '" + key + "'");
  }

  // The row of `from` written under `to` as SQLite holds it: kind, number and text keep their bytes
  // and their storage classes, whatever they are.
  bool Copy(const std::string& from, const std::string& to) {
    EnsureOpen();
    if (!copy_) return false;
    sqlite3_reset(copy_);
    sqlite3_bind_text(copy_, 1, from.c_str(), static_cast<int>(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy_, 2, to.c_str(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
    // A missing `from` selects no row and the statement still completes, so true does not prove
    // that `to` now exists.
    return Write(copy_, "keep '" + from + "' under '" + to + "'");
  }

  // Whether both keys exist and hold the same bytes of the same storage classes.
  bool Same(const std::string& a, const std::string& b) {
    EnsureOpen();
    if (!same_) return false;
    sqlite3_reset(same_);
    sqlite3_bind_text(same_, 1, a.c_str(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(same_, 2, b.c_str(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    const bool same = sqlite3_step(same_) == SQLITE_ROW;
    sqlite3_reset(same_);
    return same;
  }

  void Delete(const std::string& key) {
    EnsureOpen();
    if (!del_) return;
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Write(del_, "delete '" + key + "'");
  }

  void DeleteAll() {
    EnsureOpen();
    if (delAll_) Write(delAll_, "delete all settings");
  }

  // Runs all writes in one transaction. A nested call joins the outer transaction and commits
  // nothing itself; it returns false once any write so far has failed, and the outermost call then
  // rolls everything back. On a read-only store the callback is not run at all. Reads inside the
  // callback see the batch's own writes, as they use the same connection.
  bool Batch(const std::function<void()>& writes) {
    EnsureOpen();
    if (batchDepth_ > 0) {
      ++batchDepth_;
      writes();
      --batchDepth_;
      return !batchFailed_;
    }
    if (access_ == Settings::Access::ReadOnly) return false;
    // IMMEDIATE takes the write lock at once, so waiting for another program happens here, before
    // the callback runs, and not at a write halfway through.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      Failed("begin saving");
      return false;
    }
    batchDepth_ = 1;
    batchFailed_ = false;
    writes();
    batchDepth_ = 0;
    if (!batchFailed_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
      // The answer concerns the write-through before this one, so false can follow a commit that
      // succeeded in the database itself.
      if (persistent_store::WriteThrough()) return true;
      LogError("Settings could not be written through to storage; the last save kept there is kept");
      return false;
    }
    // Logged before the rollback, which would replace SQLite's error message. After some errors
    // SQLite has already rolled back by itself; autocommit is then on again and a ROLLBACK would
    // itself be an error.
    if (!batchFailed_) Failed("save");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

 private:
  void EnsureOpen() {
    if (!db_) OpenMemory();
  }

  // Some steps of opening (switching a brand-new file to its journal mode, say) report a store that
  // another program is setting up as busy at once, without waiting: those are tried again until
  // the busy wait is over.
  OpenResult OpenWaiting(const std::filesystem::path& file, std::string& why) {
    // The deadline is tested only between attempts, and a statement inside an attempt may wait up
    // to kBusyWaitMs itself, so the total can exceed 5 s. Each busy attempt is closed before the
    // next one, which would overwrite db_. Busy is never returned: at the deadline it becomes
    // Unwritable.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyWaitMs);
    while (true) {
      const OpenResult result = OpenWritable(file, why);
      if (result != OpenResult::Busy) return result;
      Close();
      if (std::chrono::steady_clock::now() > giveUp) {
        why += " (still busy after " + std::to_string(kBusyWaitMs / 1000) + " s)";
        return OpenResult::Unwritable;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // On failure the connection may stay open, because SQLite hands one out even when opening fails;
  // the callers close it. The message is copied into `why` while the connection still exists.
  OpenResult OpenWritable(const std::filesystem::path& file, std::string& why) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      return Classify(rc);
    }
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    // SQLite quietly opens a write-protected file for reading only and still reports success, so
    // this has to be asked.
    if (sqlite3_db_readonly(db_, "main") == 1) {
      why = "the file is read-only";
      return OpenResult::Unwritable;
    }
    // Opening does not read the file's contents, so a file that is no database at all usually
    // shows up here, as SQLITE_NOTADB.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"})
      if (const int step = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); step != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return Classify(step);
      }
    if (const OpenResult checked = IntegrityCheck(why); checked != OpenResult::Ok) return checked;
    if (!Prepare()) {
      why = sqlite3_errmsg(db_);
      return Classify(sqlite3_errcode(db_));
    }
    return OpenResult::Ok;
  }

  // The full check: unlike quick_check it also finds indexes that no longer match their table.
  OpenResult IntegrityCheck(std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    OpenResult result = OpenResult::Ok;
    // A sound database gives the single row "ok"; otherwise each row names a problem, and the
    // first, cut to 200 characters, is enough for the log.
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      const std::string verdict = t ? reinterpret_cast<const char*>(t) : "";
      if (verdict != "ok") {
        why = "SQLite finds it damaged: " + verdict.substr(0, 200);
        result = OpenResult::Damaged;
      }
    } else {
      why = sqlite3_errmsg(db_);
      result = Classify(rc);
    }
    sqlite3_finalize(st);
    return result;
  }

  // Opens a memory database when no connection exists, then creates the table and prepares the
  // statements. The chain stops at the first failure and leaves the later statements null, which
  // the methods check for.
  bool Prepare() {
    if (!db_ && sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return false;
    // The comparison behind Same needs typeof as well as IS: IS alone treats the integer 1 and the
    // real 1.0 as equal, though they are stored differently.
    return sqlite3_exec(db_,
                        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                        "number INTEGER NOT NULL DEFAULT 0, text TEXT NOT NULL DEFAULT '')",
                        nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "SELECT kind, number, text FROM settings WHERE key = ?1", -1, &get_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO settings (key, kind, number, text) VALUES (?1, ?2, ?3, ?4) "
                              "ON CONFLICT(key) DO UPDATE SET kind = ?2, number = ?3, text = ?4",
                              -1, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO settings (key, kind, number, text) "
                              "SELECT ?2, kind, number, text FROM settings WHERE key = ?1 "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, number = excluded.number, "
                              "text = excluded.text",
                              -1, &copy_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "SELECT 1 FROM settings a JOIN settings b ON b.key = ?2 WHERE a.key = ?1 "
                              "AND typeof(a.kind) = typeof(b.kind) AND a.kind IS b.kind "
                              "AND typeof(a.number) = typeof(b.number) AND a.number IS b.number "
                              "AND typeof(a.text) = typeof(b.text) AND a.text IS b.text",
                              -1, &same_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM settings", -1, &delAll_, nullptr) == SQLITE_OK;
  }

  // A store that cannot be written is copied into memory: the game plays from what it holds and
  // nothing it writes reaches the file. A file that does not exist yet reads as empty.
  bool OpenReadOnly(const std::filesystem::path& file, const std::string& why) {
    // The memory store must come first, because CopyFrom inserts through its set_ statement.
    // Access becomes ReadOnly only after the copy, since Write would otherwise refuse the
    // DeleteAll that clears a partial one.
    OpenMemory();
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    // The second attempt declares the file unchanging, so SQLite needs no locks or side files;
    // that can open a WAL database in a folder where none can be created.
    if (exists && !CopyFrom(file.string(), SQLITE_OPEN_READONLY) &&
        !CopyFrom(UriPath(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
      LogError("Settings file " + file.string() + " cannot be opened (" + why +
               "); the game starts from the beginning and progress will not be saved");
      OpenMemory();
      return false;
    }
    access_ = Settings::Access::ReadOnly;
    failing_ = true;  // every write fails from here on; this line says so once
    LogWarning("Settings file " + file.string() + " cannot be written (" + why + "); the game plays from " +
               (exists ? "what it holds" : "the beginning") + ", but progress will not be saved");
    return true;
  }

  // Copies every row or none: a failure partway empties the table again, so the next attempt
  // starts clean. A source with no rows counts as success. The source is closed even if opening
  // failed, as SQLite may still have allocated a connection.
  bool CopyFrom(const std::string& name, int flags) {
    sqlite3* src = nullptr;
    bool ok = sqlite3_open_v2(name.c_str(), &src, flags, nullptr) == SQLITE_OK;
    sqlite3_stmt* rows = nullptr;
    if (ok) {
      sqlite3_busy_timeout(src, kBusyWaitMs);
      ok = sqlite3_prepare_v2(src, "SELECT key, kind, number, text FROM settings", -1, &rows, nullptr) == SQLITE_OK;
    }
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
      sqlite3_reset(set_);
      // Columns count from 0 and parameters from 1, so key, kind, number and text go to ?1 to ?4.
      // Binding the raw values keeps their storage types.
      for (int c = 0; c < 4; ++c) sqlite3_bind_value(set_, c + 1, sqlite3_column_value(rows, c));
      ok = sqlite3_step(set_) == SQLITE_DONE;
      sqlite3_reset(set_);
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(rows);
    sqlite3_close(src);
    if (!ok) DeleteAll();
    return ok;
  }

  // The database must be closed before this runs, as OpenFile does, so that no open connection
  // still uses the files being renamed.
  bool MoveAside(const std::filesystem::path& file, const std::string& why) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      LogError("Settings file " + file.string() + " is damaged (" + why + ") and cannot be moved aside: " +
               ec.message());
      return false;
    }
    // Its journal goes with it: whatever it holds belongs to the damaged file, not to the fresh one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      // SQLite finds side files by adding the suffix to the database's name, so using the new name
      // keeps the moved set together.
      std::filesystem::path extra = file, extraAside = aside;
      extra += suffix;
      extraAside += suffix;
      if (std::filesystem::exists(extra, ec)) std::filesystem::rename(extra, extraAside, ec);
    }
    LogWarning("Settings file " + file.string() + " was damaged (" + why + "); it was moved to " + aside.string() +
               " and a fresh one was started");
    return true;
  }

  // Adds ".damaged-" and the UTC time to the name. If that is taken, for instance by a second
  // damaged file within the same second, it tries "-2", "-3" and so on, so an earlier one is not
  // overwritten.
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

  // One write: on its own it is committed when it returns; inside a batch it waits for the commit.
  // A write that fails inside a batch fails the batch, and nothing more is written in it (SQLite may
  // already have rolled the transaction back, and a further write would then commit on its own).
  bool Write(sqlite3_stmt* st, const std::string& what) {
    if (access_ == Settings::Access::ReadOnly) return false;
    if (batchDepth_ > 0 && (batchFailed_ || sqlite3_get_autocommit(db_))) {
      batchFailed_ = true;
      return false;
    }
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    if (!ok) {
      Failed(what);
      if (batchDepth_ > 0) batchFailed_ = true;
    } else if (batchDepth_ == 0) {
      failing_ = false;
      persistent_store::WriteThrough();
    }
    return ok;
  }

  // The first failure of a run of them is logged; the next success ends the run.
  void Failed(const std::string& what) {
    if (!failing_) LogError("Settings could not " + what + ": " + sqlite3_errmsg(db_));
    failing_ = true;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* copy_ = nullptr;
  sqlite3_stmt* same_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  sqlite3_stmt* delAll_ = nullptr;
  Settings::Access access_ = Settings::Access::Memory;
  bool failing_ = false;
  int batchDepth_ = 0;
  bool batchFailed_ = false;
};

// Built on first use and closed at program exit. Calls share its statements and their bindings
// with no lock here, so they must not overlap across threads.
Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

bool Settings::Open(const std::filesystem::path& file) { return TheStore().OpenFile(file); }

// Leaves an empty memory store behind, so later calls still work but what they write is lost at
// exit.
void Settings::Close() { TheStore().OpenMemory(); }

Settings::Access Settings::access() { return TheStore().access(); }

std::optional<Settings::Value> Settings::Get(const std::string& key) { return TheStore().Get(key); }

bool Settings::Set(const std::string& key, const Value& value) { return TheStore().Set(key, value); }

// Returns the name the copy goes under. If "a.damaged" holds something else, "a.damaged.2" is
// tried next; a name already holding the same bytes is reused, so repeated calls do not pile up
// copies. A missing key copies nothing but still returns a name, and a failed copy shows only in
// the log.
std::string Settings::KeepAside(const std::string& key) {
  std::string aside = key + ".damaged";
  if (!HasKey(key)) return aside;
  for (int n = 2; HasKey(aside) && !TheStore().Same(key, aside); ++n) aside = key + ".damaged." + std::to_string(n);
  TheStore().Copy(key, aside);
  return aside;
}

int Settings::GetInt(const std::string& key, int defaultValue) {
  const std::optional<Value> v = Get(key);
  // Numbers are stored as 64 bits; 3000000000 exceeds INT_MAX (2147483647), so it gives the
  // default instead of being cut to a wrong int.
  if (!v || v->kind != Value::Kind::Int || v->number < INT_MIN || v->number > INT_MAX) return defaultValue;
  return static_cast<int>(v->number);
}

bool Settings::SetInt(const std::string& key, int value) {
  return Set(key, {.kind = Value::Kind::Int, .number = value, .text = {}});
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
  const std::optional<Value> v = Get(key);
  // No conversion between kinds: a key written by SetInt gives the default here.
  return v && v->kind == Value::Kind::Text ? v->text : defaultValue;
}

bool Settings::SetString(const std::string& key, const std::string& value) {
  return Set(key, {.kind = Value::Kind::Text, .number = 0, .text = value});
}

// Also true for a row whose kind is Unknown, even though GetInt and GetString both give their
// defaults for it.
bool Settings::HasKey(const std::string& key) { return Get(key).has_value(); }

void Settings::DeleteKey(const std::string& key) { TheStore().Delete(key); }

void Settings::DeleteAll() { TheStore().DeleteAll(); }

bool Settings::Batch(const std::function<void()>& writes) { return TheStore().Batch(writes); }

}  // namespace eng
