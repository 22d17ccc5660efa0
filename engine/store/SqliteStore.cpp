#include "engine/store/SqliteStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace df {
namespace {

namespace fs = std::filesystem;

// The type column: a key holds exactly one of these.
enum ValueType : int { kIntType = 0, kFloatType = 1, kStringType = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store_values ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr const char* kStatementSql[] = {
    "SELECT type, value FROM store_values WHERE key = ?1",
    "INSERT OR REPLACE INTO store_values (key, type, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM store_values WHERE key = ?1",
    "DELETE FROM store_values WHERE key = ?1",
    "DELETE FROM store_values",
    // Only keys a look-up can find: a row whose key is not text is damage, mended when the file opens.
    "SELECT key, type, value FROM store_values WHERE typeof(key) = 'text' ORDER BY key",
};

// Rows no look-up can use, as one flipped bit in a record's serial type makes them and integrity_check
// passes: a key that is not text, a type outside the three.
constexpr const char* kCountMisfitRows =
    "SELECT count(*) FROM store_values WHERE typeof(key) != 'text' OR typeof(type) != 'integer' "
    "OR type NOT IN (0, 1, 2)";

// Resets a statement when the call using it ends, whatever way it ends.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    // The key lives until the statement is reset, so SQLite need not copy it.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// The type a value was written with, told by how SQLite holds it: the store binds ints as integers,
// floats as reals (NaN comes back as NULL) and strings as text.
constexpr const char* kTypeOfValue =
    "CASE typeof(value) WHEN 'integer' THEN 0 WHEN 'real' THEN 1 WHEN 'null' THEN 1 ELSE 2 END";

ValueType TypeColumn(sqlite3_stmt* statement, int typeColumn) {
    const int type = sqlite3_column_int(statement, typeColumn);
    if (sqlite3_column_type(statement, typeColumn) == SQLITE_INTEGER && type >= kIntType && type <= kStringType)
        return static_cast<ValueType>(type);
    // A type the store never writes (a read-only file that could not be mended): the value tells.
    switch (sqlite3_column_type(statement, typeColumn + 1)) {
        case SQLITE_INTEGER:
            return kIntType;
        case SQLITE_FLOAT:
        case SQLITE_NULL:
            return kFloatType;
        default:
            return kStringType;
    }
}

StoreValue ColumnValue(sqlite3_stmt* statement, int typeColumn) {
    int valueColumn = typeColumn + 1;
    switch (TypeColumn(statement, typeColumn)) {
        case kIntType:
            return static_cast<int>(sqlite3_column_int64(statement, valueColumn));
        case kFloatType:
            // SQLite keeps NaN as NULL; NaN is the only float that comes back that way.
            if (sqlite3_column_type(statement, valueColumn) == SQLITE_NULL)
                return std::numeric_limits<float>::quiet_NaN();
            return static_cast<float>(sqlite3_column_double(statement, valueColumn));
        default: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, valueColumn));
            int size = sqlite3_column_bytes(statement, valueColumn);
            return std::string(text ? text : "", static_cast<std::size_t>(size));
        }
    }
}

bool Exec(sqlite3* db, const char* sql, std::string* reason, int* code) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    *code = rc;
    *reason = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

// Failures that mean the file itself is bad, as opposed to a busy lock or a full disk.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_ERROR;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The tables a store file may hold: its own, and the ones the engine's services keep beside it.
struct OwnTable {
    const char* name;
    std::vector<std::string> columns;
};
const OwnTable kOwnTables[] = {
    {"store_values", {"key", "type", "value"}},
    {"analytics_events", {"id", "channel", "name", "value"}},
};

enum class Tables { Ours, NotOurs, OursMisshapen, Unreadable };

// Whether the schema holds the store's tables and nothing else (or nothing at all). Reads only.
Tables CheckTables(sqlite3* db, std::string* what, int* code) {
    sqlite3_stmt* schema = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &schema, nullptr);
    std::vector<std::pair<std::string, std::string>> entries;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(schema)) != SQLITE_ROW) break;
        auto text = [&](int column) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(schema, column));
            return std::string(t ? t : "");
        };
        entries.emplace_back(text(0), text(1));
    }
    sqlite3_finalize(schema);
    if (rc != SQLITE_DONE) {
        *code = rc;
        *what = sqlite3_errmsg(db);
        return Tables::Unreadable;
    }
    Tables verdict = Tables::Ours;
    for (const auto& [type, name] : entries) {
        if (name.rfind("sqlite_", 0) == 0) continue;  // SQLite's own
        const OwnTable* own = nullptr;
        for (const OwnTable& t : kOwnTables)
            if (type == "table" && name == t.name) own = &t;
        if (!own) {
            *what = "it holds the " + type + " \"" + name + "\"";
            return Tables::NotOurs;
        }
        std::vector<std::string> columns;
        sqlite3_stmt* info = nullptr;
        const std::string sql = "PRAGMA table_info(\"" + name + "\")";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &info, nullptr) == SQLITE_OK) {
            while (sqlite3_step(info) == SQLITE_ROW) {
                auto* column = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
                columns.emplace_back(column ? column : "");
            }
        }
        sqlite3_finalize(info);
        if (columns != own->columns) {
            *what = "its table \"" + name + "\" has other columns";
            verdict = Tables::OursMisshapen;
        }
    }
    return verdict;
}

// What sits at the store's path, judged without changing it.
enum class FileKind {
    Missing,
    Empty,
    Folder,
    Other,
    Unreadable,
    NotADatabase,
    Marked,
    MarkedByOther,
    Unmarked
};

std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

FileKind ProbeFile(const std::string& path, std::string* detail) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return Exists(path) ? FileKind::Other : FileKind::Missing;
    if (fs::is_directory(status)) return FileKind::Folder;
    if (!fs::is_regular_file(status)) return FileKind::Other;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *detail = std::strerror(errno);
        return FileKind::Unreadable;
    }
    unsigned char header[100] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0) return FileKind::Empty;
    if (got < static_cast<std::streamsize>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return FileKind::NotADatabase;
    // The header's user_version (offset 60) and application_id (offset 68).
    const std::uint32_t userVersion = BigEndian(header + 60), applicationId = BigEndian(header + 68);
    if (applicationId == static_cast<std::uint32_t>(SqliteStore::kApplicationId)) return FileKind::Marked;
    if (applicationId != 0 || userVersion != 0) {
        *detail = "application_id " + std::to_string(applicationId) + ", user_version " +
                  std::to_string(userVersion);
        return FileKind::MarkedByOther;
    }
    return FileKind::Unmarked;
}

// "file:" URI of a path, for opening it with URI parameters.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// The tables of an unmarked file, read through a connection that can change nothing: no journal, no
// log, no lock files.
Tables ProbeTables(const std::string& path, std::string* what) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &db,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Tables verdict = Tables::Unreadable;
    if (code == SQLITE_OK) {
        verdict = CheckTables(db, what, &code);
    } else {
        *what = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
    sqlite3_close_v2(db);
    return verdict;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, Place place) : path_(std::move(path)), place_(place) {
    Open();
}

SqliteStore::~SqliteStore() {
    Close();
}

std::string SqliteStore::DefaultPath() {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* entry = getpwuid(getuid());
            home = entry && entry->pw_dir ? entry->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "dessert-factory" / "player.db").string();
}

void SqliteStore::Open() {
    const std::string quoted = "\"" + path_ + "\"";
    const bool ownFolder = place_ == Place::OwnFolder;
    std::string detail;
    const FileKind kind = ProbeFile(path_, &detail);
    switch (kind) {
        case FileKind::Folder:
            return Refuse(quoted + " is a folder, not a store file; left as it is");
        case FileKind::Other:
            return Refuse(quoted + " is not a regular file; left as it is");
        case FileKind::Unreadable:
            return Refuse(quoted + " cannot be read (" + detail + "); left as it is");
        case FileKind::Missing: {
            std::error_code error;
            const fs::path parent = fs::path(path_).parent_path();
            if (!parent.empty()) fs::create_directories(parent, error);
            break;
        }
        case FileKind::Empty:
        case FileKind::Marked:
            break;
        case FileKind::NotADatabase:
        case FileKind::MarkedByOther:
        case FileKind::Unmarked: {
            std::string why = kind == FileKind::NotADatabase ? "it is not an SQLite database"
                              : kind == FileKind::MarkedByOther
                                  ? "another program's database (" + detail + ")"
                                  : "";
            if (kind == FileKind::Unmarked) {
                const Tables tables = ProbeTables(path_, &detail);
                if (tables == Tables::Ours) break;  // a save from before the marker: adopted below
                why = tables == Tables::Unreadable ? "a database that cannot be read (" + detail + ")"
                                                   : "another program's database (" + detail + ")";
            }
            if (!ownFolder)
                return Refuse(quoted + " is not a store of this game: " + why + "; left as it is");
            std::string movedTo;
            if (!MoveAside(&movedTo))
                return Refuse(quoted + " is not a store of this game (" + why +
                              ") and could not be moved aside");
            Log::Error("store: ", quoted, " is not a store of this game (", why, "); moved it to \"", movedTo,
                       "\" and started a fresh store");
            break;
        }
    }

    const bool marked = kind == FileKind::Marked;
    const bool hadLog = Exists(path_ + "-wal") || Exists(path_ + "-shm");
    std::string reason;
    OpenResult result = TryOpen(path_, marked, &reason);
    if (result == OpenResult::Damaged || result == OpenResult::NotOurs) {
        // Only a file that is recognisably the store's, or one in the game's own folder, is moved.
        if (!marked && !ownFolder)
            return Refuse(quoted + " is not a store of this game: " + reason + "; left as it is");
        std::string movedTo;
        if (!MoveAside(&movedTo))
            return Refuse(quoted + " is damaged (" + reason + ") and could not be moved aside");
        Log::Error("store: ", quoted, " is damaged (", reason, "); moved it to \"", movedTo,
                   "\" and started a fresh store");
        result = TryOpen(path_, false, &reason);
    }
    switch (result) {
        case OpenResult::Ok:
            persistent_ = true;
            return;
        case OpenResult::ReadOnly:
            // Its values are read; what this run sets stays in memory, and is said to.
            problem_ = quoted + " is read-only: this run's progress cannot be kept";
            Log::Error("store: ", problem_);
            failing_ = true;
            // Reading a read-only file in WAL mode makes an empty log and its index beside it, which
            // SQLite leaves there; they go again when the store closes.
            removeLogOnClose_ = !hadLog;
            return;
        default:
            return Refuse("cannot use " + quoted + " (" + reason + ")");
    }
}

void SqliteStore::Refuse(const std::string& why) {
    problem_ = why;
    Log::Error("store: ", why, "; this run's progress will not be saved");
    // The same code path on a database in memory, so play goes on.
    std::string reason;
    TryOpen(":memory:", false, &reason);
}

SqliteStore::OpenResult SqliteStore::TryOpen(const std::string& file, bool marked, std::string* reason) {
    Close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    auto fail = [&](int code, std::string why) {
        *reason = std::move(why);
        Close();
        return IsDamage(code) && (code & 0xff) != SQLITE_CANTOPEN ? OpenResult::Damaged
                                                                  : OpenResult::Unusable;
    };
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the file for a moment; wait rather than call it damaged.
    sqlite3_busy_timeout(db_, 2000);

    // Until the file has passed its checks, closing must not checkpoint or delete its -wal: a
    // damaged file is moved aside with its log as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The full check: the quick one passes rows whose keys are out of order, which look-ups then miss
    // (the player's level read back as it was before it was set). The store is small, so it is quick.
    std::string check;
    sqlite3_stmt* integrityCheck = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &integrityCheck, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    int rows = 0;
    while ((rc = sqlite3_step(integrityCheck)) == SQLITE_ROW) {
        if (rows++ == 0) check = reinterpret_cast<const char*>(sqlite3_column_text(integrityCheck, 0));
    }
    sqlite3_finalize(integrityCheck);
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
    if (rows != 1 || check != "ok") return fail(SQLITE_CORRUPT, "integrity_check: " + check);

    // The tables again, now with the log read too: nothing is written to a file that is not the store's.
    int code = SQLITE_OK;
    std::string what;
    switch (CheckTables(db_, &what, &code)) {
        case Tables::Ours:
            break;
        case Tables::OursMisshapen:
            if (marked) return fail(SQLITE_CORRUPT, what);
            [[fallthrough]];
        case Tables::NotOurs:
            // A table someone added to a marked file is theirs; the store's own are what matter.
            if (marked) break;
            *reason = "another program's database (" + what + ")";
            Close();
            return OpenResult::NotOurs;
        case Tables::Unreadable:
            return fail(code, what);
    }

    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly) {
        // The marker and the table in one transaction, written before the log is switched on, so a new
        // file carries its marker in the main file from its first commit.
        std::string sql = "BEGIN IMMEDIATE;";
        if (!marked)
            sql += "PRAGMA application_id = " + std::to_string(kApplicationId) +
                   "; PRAGMA user_version = " + std::to_string(kFormatVersion) + ";";
        sql += std::string(kCreateTable) + "; COMMIT";
        if (!Exec(db_, sql.c_str(), reason, &code)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            if ((code & 0xff) == SQLITE_READONLY)
                return PrepareStatements(reason) ? OpenResult::ReadOnly : fail(code, *reason);
            return fail(code, *reason);
        }
    }
    if (!PrepareStatements(reason)) return fail(SQLITE_ERROR, *reason);
    if (readOnly) return OpenResult::ReadOnly;
    if (!Exec(db_, "PRAGMA journal_mode=WAL", reason, &code) ||
        !Exec(db_, "PRAGMA synchronous=NORMAL", reason, &code))
        return fail(code, *reason);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    MendMisfitRows();
    return OpenResult::Ok;
}

void SqliteStore::MendMisfitRows() {
    sqlite3_stmt* count = nullptr;
    long long misfits = 0;
    if (sqlite3_prepare_v2(db_, kCountMisfitRows, -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        misfits = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    if (misfits == 0) return;
    // The bytes of a blob key are its name. Where a text row of that name exists, the game has set it
    // since the damage, so it is the one kept; a key with no name at all is dropped. The type is told by
    // the value, as the store wrote it.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "DELETE FROM store_values WHERE key IS NULL;"
        "DELETE FROM store_values WHERE typeof(key) != 'text' AND CAST(key AS TEXT) IN "
        "(SELECT key FROM store_values WHERE typeof(key) = 'text');"
        "UPDATE OR REPLACE store_values SET key = CAST(key AS TEXT) WHERE typeof(key) != 'text';"
        "UPDATE store_values SET type = " +
        std::string(kTypeOfValue) +
        " WHERE typeof(type) != 'integer' OR type NOT IN (0, 1, 2);"
        "COMMIT";
    std::string reason;
    int code = SQLITE_OK;
    const char* rows = misfits == 1 ? " damaged row" : " damaged rows";
    if (!Exec(db_, sql.c_str(), &reason, &code)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("store: \"", path_, "\" has ", misfits, rows,
                   " (a key that is not text or an unknown type) that could not be mended (", reason,
                   "); a key that is not text reads as its default");
        return;
    }
    Log::Error("store: \"", path_, "\" had ", misfits, rows,
               " (a key that is not text or an unknown type); mended in place");
}

bool SqliteStore::PrepareStatements(std::string* reason) {
    for (int i = 0; i < kStatementCount; ++i) {
        if (statements_[i]) continue;
        const int rc = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                          &statements_[i], nullptr);
        if (rc != SQLITE_OK) {
            *reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqliteStore::MoveAside(std::string* movedTo) {
    std::string target;
    for (int n = 1;; ++n) {
        target = path_ + ".damaged-" + std::to_string(n);
        if (!Exists(target) && !Exists(target + "-wal") && !Exists(target + "-shm")) break;
    }
    std::error_code error;
    fs::rename(path_, target, error);
    if (error) return false;
    // The log and the index belong to the damaged file; a fresh file must not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!Exists(path_ + suffix)) continue;
        fs::rename(path_ + suffix, target + suffix, error);
        if (error) fs::remove(path_ + suffix, error);
    }
    *movedTo = target;
    return true;
}

void SqliteStore::Close() {
    for (auto& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    for (auto& [sql, statement] : cached_) sqlite3_finalize(statement);
    cached_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    if (removeLogOnClose_) {
        removeLogOnClose_ = false;
        std::error_code error;
        if (fs::file_size(path_ + "-wal", error) == 0 && !error) fs::remove(path_ + "-wal", error);
        fs::remove(path_ + "-shm", error);
    }
}

sqlite3_stmt* SqliteStore::CachedStatement(const char* sql) {
    for (auto& [text, statement] : cached_)
        if (text == sql) return statement;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Log::Error("store: cannot prepare a statement on \"", path_, "\": ", sqlite3_errmsg(db_));
        sqlite3_finalize(statement);
        return nullptr;
    }
    cached_.emplace_back(sql, statement);
    return statement;
}

const StoreValue* SqliteStore::Unsaved(const std::string& key) const {
    if (unsaved_.empty()) return nullptr;
    auto it = unsaved_.find(key);
    return it == unsaved_.end() ? nullptr : &it->second;
}

std::optional<StoreValue> SqliteStore::Find(const std::string& key) const {
    if (const StoreValue* value = Unsaved(key)) return *value;
    sqlite3_stmt* statement = statements_[kGet];
    StatementUse use(statement);
    BindKey(statement, key);
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("store: cannot read \"", key, "\" from \"", path_, "\": ", sqlite3_errmsg(db_));
        return std::nullopt;
    }
    return ColumnValue(statement, 0);
}

void SqliteStore::Put(const std::string& key, const StoreValue& value) {
    sqlite3_stmt* statement = statements_[kSet];
    int rc;
    {
        StatementUse use(statement);
        BindKey(statement, key);
        sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(statement, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(statement);
    }
    if (rc == SQLITE_DONE) {
        if (!unsaved_.empty()) unsaved_.erase(key);
        failing_ = false;
        return;
    }
    unsaved_.insert_or_assign(key, value);
    ReportWriteFailure(key, sqlite3_errmsg(db_));
}

void SqliteStore::ReportWriteFailure(const std::string& key, const char* what) {
    // One line when saving starts failing, not one per frame.
    if (failing_) return;
    failing_ = true;
    Log::Error("store: cannot save \"", key, "\" to \"", path_, "\" (", what,
               "); values are kept for this run only until saving works again");
}

bool SqliteStore::HasKey(const std::string& key) const {
    if (Unsaved(key)) return true;
    sqlite3_stmt* statement = statements_[kHas];
    StatementUse use(statement);
    BindKey(statement, key);
    return sqlite3_step(statement) == SQLITE_ROW;
}

void SqliteStore::DeleteKey(const std::string& key) {
    unsaved_.erase(key);
    sqlite3_stmt* statement = statements_[kDelete];
    StatementUse use(statement);
    BindKey(statement, key);
    if (sqlite3_step(statement) != SQLITE_DONE) ReportWriteFailure(key, sqlite3_errmsg(db_));
}

void SqliteStore::DeleteAll() {
    unsaved_.clear();
    sqlite3_stmt* statement = statements_[kDeleteAll];
    StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) ReportWriteFailure("(all keys)", sqlite3_errmsg(db_));
}

std::vector<std::pair<std::string, StoreValue>> SqliteStore::All() const {
    std::map<std::string, StoreValue> values;
    sqlite3_stmt* statement = statements_[kAll];
    {
        StatementUse use(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            values.emplace(std::move(name), ColumnValue(statement, 1));
        }
    }
    for (const auto& [key, value] : unsaved_) values.insert_or_assign(key, value);
    return {values.begin(), values.end()};
}

}  // namespace df
