/*
 * Opens the index read-only, checks its format mark and runs the caller's reader. It retries up to
 * three times when the revision changed under it or the database would not open, and turns every
 * other Xapian or standard exception into an error message at once.
 */
#include "search/IndexReading.h"

#include "search/IndexDirectory.h"

namespace quillmoor {

std::string ReadIndex(const std::string& directory, const std::function<void(const Xapian::Database&)>& read) {
  constexpr int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    try {
      const Xapian::Database database(directory, Xapian::DB_BACKEND_GLASS);
      if (!IsOurIndex(database)) return directory + " holds no library index of this version (run the index first)";
      read(database);
      return {};
    } catch (const Xapian::DatabaseModifiedError& e) {
      if (attempt == kAttempts) return "cannot read the index in " + directory + ": " + e.get_description();
    } catch (const Xapian::DatabaseOpeningError&) {
      if (attempt == kAttempts) return "no library index in " + directory + " (run the index first)";
    } catch (const Xapian::Error& e) {
      return "cannot read the index in " + directory + ": " + e.get_description();
    } catch (const std::exception& e) {
      return "reading the index in " + directory + " stopped: " + e.what();
    }
  }
}

}  // namespace quillmoor
