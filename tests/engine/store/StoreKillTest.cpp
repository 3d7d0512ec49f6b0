// Kills a process in the middle of writing to the store, many times, at random moments:
// during start-up, while it creates the file, commits, checkpoints or flushes. Every write
// the process reported as done must be in the file afterwards, and the file must be sound.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreFileCheck.h"
#include "tests/engine/store/StoreTestSupport.h"

extern char** environ;

namespace engine::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The child's stdout, split into lines; a line counts only once its newline has arrived.
class ChildOutput {
 public:
  explicit ChildOutput(int descriptor) : descriptor_(descriptor) {}

  // Reads what arrives until the deadline; false once the child has closed its end.
  bool readUntil(Clock::time_point deadline) {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd ready{descriptor_, POLLIN, 0};
      const int polled = ::poll(&ready, 1, static_cast<int>(std::max<long long>(left, 0)));
      if (polled == 0) return true;
      if (polled < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (!readOnce()) return false;
    }
  }

  // Reads what is left after the child is gone.
  void drain() {
    while (readOnce()) {
    }
  }

  // Waits for a line equal to text, or the deadline; the lines before it stay recorded.
  bool waitFor(const std::string& text, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
      for (const std::string& line : lines_) {
        if (line == text) return true;
      }
      if (!readUntil(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)))) break;
    }
    for (const std::string& line : lines_) {
      if (line == text) return true;
    }
    return false;
  }

  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

 private:
  bool readOnce() {
    char buffer[4096];
    const ssize_t count = ::read(descriptor_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) return true;
    if (count <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(count));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      lines_.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
    }
    return true;
  }

  int descriptor_;
  std::string pending_;
  std::vector<std::string> lines_;
};

struct Child {
  pid_t pid = -1;
  int output = -1;
};

Child spawnWriter(const std::filesystem::path& file) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the copy, so the child keeps exactly this one end.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  const std::string program = STORE_KILL_CHILD;
  const std::string path = file.string();
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    return {};
  }
  return {pid, pipeEnds[0]};
}

TEST(StoreKillTest, EveryReportedWriteSurvivesAKillAtAnyMoment) {
  const TempFolder folder;
  const std::filesystem::path file = folder.file("settings.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  constexpr int kRounds = 40;
  // The stored counter as last seen. Each child carries on from it, and writes "k<n>"
  // before "counter" = n, so "k1" up to "k<counter>" must all be in the store.
  int counter = 0;
  int reportedWrites = 0;
  int roundsWithWrites = 0;
  int lastSeen = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Child child = spawnWriter(file);
    ASSERT_GT(child.pid, 0) << "cannot start " << STORE_KILL_CHILD;
    ChildOutput output(child.output);
    // One round in four kills at a moment counted from the start, which can fall before
    // the store is open, while it is created or while it folds in the last round's WAL;
    // the others let it open and then write for a few milliseconds.
    const Clock::time_point started = Clock::now();
    if (round % 4 == 0) {
      output.readUntil(started + std::chrono::milliseconds(std::uniform_int_distribution<>(0, 60)(random)));
    } else {
      EXPECT_TRUE(output.waitFor("open", started + std::chrono::seconds(10))) << "the child did not open the store";
      output.readUntil(Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<>(200, 12'000)(random)));
    }
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    output.drain();
    ::close(child.output);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself, status " << status;

    // The writes this child reported done, which must follow on from the stored counter.
    const int counterBefore = counter;
    int reportedUpTo = counter;
    for (const std::string& line : output.lines()) {
      if (line == "open") continue;
      ASSERT_FALSE(line.empty() || line.find_first_not_of("0123456789") != std::string::npos) << line;
      const int n = std::stoi(line);
      ASSERT_EQ(n, reportedUpTo + 1) << "the child skipped or repeated a write";
      reportedUpTo = n;
      ++reportedWrites;
    }
    roundsWithWrites += reportedUpTo > counter;

    // Half the rounds check a copy and leave the crashed files for the next child to
    // recover (so the early kills, which follow them, can land in that recovery); the
    // others reopen the store in place, as the game would.
    const bool inPlace = round % 2 == 0;
    const TempFolder checkFolder;
    const std::filesystem::path checked = inPlace ? file : checkFolder.file("settings.db");
    if (!inPlace && std::filesystem::exists(file)) {
      std::filesystem::copy_file(file, checked);
      if (hasWal(file)) std::filesystem::copy_file(withSuffix(file, "-wal"), withSuffix(checked, "-wal"));
    }
    {
      Log log;
      log.setEcho(false);
      const LogCapture capture(log);
      const auto store = SettingsStore::open(checked, log);
      ASSERT_EQ(capture.lines().size(), 0u) << capture.text();
      ASSERT_TRUE(store->isPersistent());
      const int stored = store->getInt("counter", 0);
      // The child may have finished one more round of writes than it could report.
      ASSERT_GE(stored, reportedUpTo);
      ASSERT_LE(stored, reportedUpTo + 1);
      counter = stored;
      for (int n = 1; n <= counter; ++n) {
        if (store->getInt("k" + std::to_string(n), -1) != n) {
          FAIL() << "write k" << n << " is " << store->getInt("k" + std::to_string(n), -1);
        }
      }
      for (const SettingsStore::Entry& entry : store->entries()) {
        if (entry.key.starts_with("k")) {
          const int n = std::stoi(entry.key.substr(1));
          EXPECT_LE(n, counter + 1) << entry.key;
          EXPECT_EQ(std::get<int>(entry.value), n) << entry.key;
        }
      }
      if (store->hasKey("last")) {
        const int last = std::stoi(store->getString("last").substr(std::strlen("write ")));
        EXPECT_EQ(last % 16, 0);
        EXPECT_LE(last, counter);
        // "last" follows every sixteenth write, before that write is reported: it never goes
        // back, and it covers the sixteenth writes this child reported. A kill between a
        // sixteenth write and its "last" leaves it behind until a later child reaches the next
        // sixteenth, so a sixteenth the child before wrote (the stored counter) is not owed.
        const int sixteenthReported = reportedUpTo - reportedUpTo % 16;
        const int reportedSixteenth = sixteenthReported > counterBefore ? sixteenthReported : 0;
        EXPECT_GE(last, std::max(lastSeen, reportedSixteenth));
        lastSeen = last;
        // Written right after "last", so a kill between the two leaves it one round behind.
        const float ratio = store->getFloat("ratio", -1.0f) * 8.0f;
        EXPECT_TRUE(ratio == static_cast<float>(last) || ratio == static_cast<float>(last - 16)) << ratio;
      }
      // Reopening and carrying on must not be the store starting afresh.
      EXPECT_EQ(filesContaining(folder.path(), ".corrupt-"), std::vector<std::filesystem::path>{});
    }
    EXPECT_EQ(querySql(checked, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(findFileDamage(checked), std::nullopt);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(roundsWithWrites, kRounds / 2);
  std::printf("kill test: %d rounds, %d writes reported, %d stored\n", kRounds, reportedWrites, counter);
}

}  // namespace
}  // namespace engine::testing
