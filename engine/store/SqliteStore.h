#pragma once
// The player's store in an SQLite file. Every set is its own committed transaction in WAL mode with
// synchronous=NORMAL: a value is on disk (in the write-ahead log) when the call returns, so a killed
// process loses nothing it was told was saved.
//
// The store touches only what is its own. Its files carry a marker (application_id, with user_version
// the store's format); a file without it whose tables are exactly the store's is a save written before
// the marker, and is adopted and marked. A damaged file that is recognisably the store's is moved aside
// and play goes on with a fresh one; rows that SQLite's checks pass but no look-up can use (a key
// stored as a blob, a type the store never writes) are mended in place instead, with one log line. Anything else at the path (a folder, another program's database,
// a file that is no database or cannot be read) is left exactly as it was: problem() says why and this
// run's values live in memory. A read-only store is read, says so, and keeps nothing. In the game's own
// data folder (Place::OwnFolder) whatever file sits at the path is the game's, and one it cannot use is
// moved aside.

#include <map>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace df {

class SqliteStore : public KeyValueStore {
  public:
    // Where the path points: one the player named, or the game's own data folder.
    enum class Place { Given, OwnFolder };
    // The marker of the store's files, and the format they are in.
    static constexpr int kApplicationId = 0x44665374;
    static constexpr int kFormatVersion = 1;

    explicit SqliteStore(std::string path, Place place = Place::Given);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // $XDG_DATA_HOME/dessert-factory/player.db, else ~/.local/share/dessert-factory/player.db.
    static std::string DefaultPath();

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, StoreValue>> All() const override;

    const std::string& path() const { return path_; }
    // False when nothing set in this run is kept: the file is not the store's, cannot be used, or is
    // read-only. problem() then says why in one sentence naming the path ("" while the file is in use).
    bool persistent() const { return persistent_; }
    const std::string& problem() const { return problem_; }

    // Other engine services keep tables of their own in the same file (the analytics log). The
    // statement is prepared once on this connection and finalized with the store, so callers never
    // hold one past the store's life.
    sqlite3* connection() const { return db_; }
    sqlite3_stmt* CachedStatement(const char* sql);

  protected:
    std::optional<StoreValue> Find(const std::string& key) const override;
    void Put(const std::string& key, const StoreValue& value) override;

  private:
    enum Statement { kGet, kSet, kHas, kDelete, kDeleteAll, kAll, kStatementCount };
    enum class OpenResult { Ok, Damaged, NotOurs, ReadOnly, Unusable };

    void Open();
    OpenResult TryOpen(const std::string& file, bool marked, std::string* reason);
    bool PrepareStatements(std::string* reason);
    // Rows SQLite's checks pass but no look-up can use, given back their text key and their type.
    void MendMisfitRows();
    bool MoveAside(std::string* movedTo);
    void Refuse(const std::string& why);
    void Close();

    // The value stored under key, or null when absent (or unsaved_ holds it).
    const StoreValue* Unsaved(const std::string& key) const;
    void ReportWriteFailure(const std::string& key, const char* what);

    std::string path_;
    Place place_;
    std::string problem_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[kStatementCount] = {};
    std::vector<std::pair<std::string, sqlite3_stmt*>> cached_;
    bool persistent_ = false;
    bool failing_ = false;           // the last write failed; logged once until one succeeds again
    bool removeLogOnClose_ = false;  // a read-only file's -wal and -shm are ours to remove
    // Values whose write failed, so this run still sees them.
    std::map<std::string, StoreValue, std::less<>> unsaved_;
};

}  // namespace df
