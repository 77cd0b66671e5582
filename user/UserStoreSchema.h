#pragma once
// The tables of the user's store, its version, and the settings every
// connection to it uses.

namespace quillmoor {

class SqliteDatabase;

// The version this program writes (PRAGMA user_version); 0 is a new file.
inline constexpr int kUserStoreVersion = 1;

// How long a write waits for another running copy's write to end.
inline constexpr int kUserStoreBusyTimeoutMs = 5000;

enum class StorePreparation {
  Ready,
  Damaged,  // not a database, or its schema is corrupt
  Newer,    // written by a later version of the program: left as it is
  Failed,   // any other failure; the database's LastResult says which
};

// Sets up a freshly opened connection (busy timeout; on disk also WAL and
// durable commits) and creates the tables in a new store.
StorePreparation PrepareUserStore(SqliteDatabase& database, bool onDisk);

}  // namespace quillmoor
