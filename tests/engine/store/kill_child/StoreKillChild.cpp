// Writes to a settings store until it is killed, for the kill test in StoreKillTest.cpp.
//
//   store_kill_child <store file>
//
// Prints "open" once the store is open, then the number n of every completed round of
// writes, each on its own line and only after every write of the round has returned:
// "k<n>" = n, "counter" = n, and now and then a string, a float and a flush. It carries on
// from the stored "counter", so rounds of kills build up one store. Any warning from the
// store (a file it thinks damaged, a write it could not save) is printed as
// "warning: <text>" and ends the program with status 2: the test treats it as a failure.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

// One write() per line: a pipe delivers it whole, so the reader never sees half a number.
bool report(const std::string& line) {
  const std::string text = line + "\n";
  return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool reportWarnings(const engine::LogCapture& capture) {
  bool any = false;
  for (const engine::LogLine& line : capture.lines()) {
    report("warning: [" + line.subsystem + "] " + line.text);
    any = true;
  }
  return any;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_kill_child <store file>\n");
    return 1;
  }
  engine::Log log;
  log.setEcho(false);
  engine::LogCapture capture(log);
  const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::open(argv[1], log);
  if (reportWarnings(capture)) return 2;
  if (!store->isPersistent()) {
    report("warning: the store is not persistent");
    return 2;
  }
  if (!report("open")) return 1;

  // Bounded, so a child whose test died does not write forever.
  const int first = store->getInt("counter", 0) + 1;
  for (int n = first; n < first + 1'000'000; ++n) {
    store->setInt("k" + std::to_string(n), n);
    store->setInt("counter", n);
    if (n % 16 == 0) {
      store->setString("last", "write " + std::to_string(n));
      store->setFloat("ratio", static_cast<float>(n) / 8.0f);
    }
    if (n % 97 == 0) store->flush();
    if (reportWarnings(capture)) return 2;
    if (!report(std::to_string(n))) return 1;
  }
  return 0;
}
