#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/store/ChecksumVfs.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreFileCheck.h"
#include "engine/store/StoreFiles.h"

namespace engine {

namespace {

constexpr std::string_view kSubsystem = "store";

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Either an open database or the one line that explains why there is none.
struct Attempt {
  StoreDatabase::Opened opened;
  std::string warning;
};

Attempt openOrCreate(const std::filesystem::path& file);

Attempt unusable(const std::filesystem::path& file, const std::string& reason) {
  return {{}, "cannot use settings file " + quoted(file) + " (" + reason + "); settings will not be saved this run"};
}

Attempt replaceDamaged(const std::filesystem::path& file, const std::string& damage) {
  const std::optional<std::filesystem::path> aside = moveStoreAside(file);
  if (!aside) {
    return {{}, "settings file " + quoted(file) + " is damaged (" + damage +
                    ") and cannot be moved aside; settings will not be saved this run"};
  }
  const std::string notice =
      "settings file " + quoted(file) + " is damaged (" + damage + "); moved it to " + quoted(*aside);
  if (const std::string failure = StoreDatabase::create(file); !failure.empty()) {
    return {{}, notice + ", but cannot create a new one (" + failure + "); settings will not be saved this run"};
  }
  Attempt fresh = openOrCreate(file);
  fresh.warning = fresh.opened.database ? notice + " and started from defaults" : notice + "; " + fresh.warning;
  return fresh;
}

// Opens the store, first creating it when missing; a damaged file is not replaced here.
Attempt openOrCreate(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    if (const std::string failure = StoreDatabase::create(file); !failure.empty()) return unusable(file, failure);
  } else if (status.type() != std::filesystem::file_type::regular) {
    return unusable(file, error ? error.message() : "not a regular file");
  }
  return {StoreDatabase::open(file), {}};
}

Attempt attach(const std::filesystem::path& file) {
  if (!registerChecksumVfs()) return unusable(file, "SQLite has no file system to wrap");
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (std::filesystem::exists(file, error)) {
    if (std::optional<std::string> damage = findFileDamage(file)) return replaceDamaged(file, *damage);
  }
  Attempt attempt = openOrCreate(file);
  if (attempt.opened.database || !attempt.warning.empty()) return attempt;
  if (attempt.opened.failure == StoreDatabase::Failure::Damaged) return replaceDamaged(file, attempt.opened.reason);
  return unusable(file, attempt.opened.reason);
}

template <typename T>
const T* find(const std::map<std::string, SettingValue, std::less<>>& values, std::string_view key) {
  const auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

SettingsStore::SettingsStore(Log& log, std::filesystem::path file, std::unique_ptr<StoreDatabase> database,
                             std::vector<Entry> entries)
    : log_(log), file_(std::move(file)), database_(std::move(database)) {
  for (Entry& entry : entries) values_.insert_or_assign(std::move(entry.key), std::move(entry.value));
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file, Log& log) {
  Attempt attempt = attach(file);
  if (!attempt.warning.empty()) log.warning(kSubsystem, attempt.warning);
  return std::unique_ptr<SettingsStore>(
      new SettingsStore(log, file, std::move(attempt.opened.database), std::move(attempt.opened.entries)));
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory(Log& log) {
  return std::unique_ptr<SettingsStore>(new SettingsStore(log, {}, nullptr, {}));
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
  const int* value = find<int>(values_, key);
  return value != nullptr ? *value : fallback;
}

int SettingsStore::getInt(std::string_view key, int fallback, int min, int max) const {
  return std::max(min, std::min(getInt(key, fallback), max));
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
  const float* value = find<float>(values_, key);
  return value != nullptr ? *value : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback, float min, float max) const {
  return std::max(min, std::min(getFloat(key, fallback), max));
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
  const std::string* value = find<std::string>(values_, key);
  return value != nullptr ? *value : std::string(fallback);
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.contains(key); }

void SettingsStore::setInt(std::string_view key, int value) { put(key, value); }

void SettingsStore::setFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    log_.warning(kSubsystem, "refused to store " + std::to_string(value) + " as setting " + quoted(key) +
                                 "; it keeps its earlier value");
    return;
  }
  put(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void SettingsStore::deleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
  if (database_) reportSave(database_->erase(key));
}

void SettingsStore::deleteAll() {
  values_.clear();
  if (database_) reportSave(database_->eraseAll());
}

void SettingsStore::flush() {
  if (database_) reportSave(database_->checkpoint());
}

bool SettingsStore::isPersistent() const { return database_ != nullptr; }

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
  std::vector<Entry> all;
  all.reserve(values_.size());
  for (const auto& [key, value] : values_) all.push_back({key, value});
  return all;
}

void SettingsStore::put(std::string_view key, SettingValue value) {
  const auto found = values_.find(key);
  const auto stored =
      found != values_.end() ? (found->second = std::move(value), found) : values_.emplace(key, std::move(value)).first;
  if (database_) reportSave(database_->put(stored->first, stored->second));
}

// A failing disk tends to fail every write; one line per run of failures keeps the log
// readable, and a write that succeeds again re-arms it.
void SettingsStore::reportSave(bool saved) {
  if (saved) {
    saveFailing_ = false;
    return;
  }
  if (saveFailing_) return;
  saveFailing_ = true;
  log_.warning(kSubsystem, "cannot save settings to " + quoted(file_) + " (" + database_->lastError() +
                               "); changes are kept for this run only");
}

}  // namespace engine
