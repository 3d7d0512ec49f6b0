#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// One line of the log: "[subsystem] text". Game code logs its fixed texts under "game".
struct LogLine {
  LogLevel level;
  std::string subsystem;
  std::string text;
};

class LogCapture;

// The engine's log. Lines go to standard error (unless echo is off) and to every
// live capture. Safe to call from the background loader's thread.
class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void write(LogLevel level, std::string_view subsystem, std::string_view text);
  void debug(std::string_view subsystem, std::string_view text) { write(LogLevel::Debug, subsystem, text); }
  void info(std::string_view subsystem, std::string_view text) { write(LogLevel::Info, subsystem, text); }
  void warning(std::string_view subsystem, std::string_view text) { write(LogLevel::Warning, subsystem, text); }
  void error(std::string_view subsystem, std::string_view text) { write(LogLevel::Error, subsystem, text); }

  // Standard error output; tests switch it off to keep their output quiet.
  void setEcho(bool echo);
  // Lines below this level are dropped before they reach standard error (captures see all).
  void setEchoLevel(LogLevel level);

 private:
  friend class LogCapture;
  void attach(LogCapture* capture);
  void detach(LogCapture* capture);

  std::mutex mutex_;
  std::vector<LogCapture*> captures_;
  bool echo_ = true;
  LogLevel echoLevel_ = LogLevel::Info;
};

// Records every line written to a log while it lives; what tests read.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<LogLine> lines() const;
  // How many lines of the subsystem have exactly this text.
  [[nodiscard]] int count(std::string_view subsystem, std::string_view text) const;
  // Whether a line of the subsystem contains the fragment.
  [[nodiscard]] bool contains(std::string_view subsystem, std::string_view fragment) const;
  // Every captured line as "[subsystem] text", one per line; handy in test failure messages.
  [[nodiscard]] std::string text() const;
  void clear();

 private:
  friend class Log;
  void record(const LogLine& line);

  Log& log_;
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
