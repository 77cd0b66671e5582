#include "user/DamagedStore.h"

#include "user/StoreFailure.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace quillmoor {

namespace {

// The files SQLite keeps beside a database in WAL mode.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

std::string DatedName(const std::string& path, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return path + ".damaged-" + stamp;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string FreeName(const std::string& base) {
  std::string name = base;
  for (int n = 2; Exists(name) || Exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

MovedAside MoveDamagedStoreAside(const std::string& path, std::time_t now) {
  const std::string aside = FreeName(DatedName(path, now));
  if (std::rename(path.c_str(), aside.c_str()) != 0)
    return {{}, DescribeSystemFailure("cannot move the damaged store " + path + " aside", errno)};
  // The companions belong to the damaged file: left behind, SQLite would
  // apply an old log to the new store.
  for (const char* suffix : kCompanionSuffixes) {
    const std::string companion = path + suffix;
    if (Exists(companion) && std::rename(companion.c_str(), (aside + suffix).c_str()) != 0)
      std::remove(companion.c_str());
  }
  return {aside, {}};
}

}  // namespace quillmoor
