/*
 * Passes each written line to the attached captures first and then, when echo is on and the level
 * is high enough, to one stderr logger shared by the process. A capture attaches itself to its log
 * on construction and detaches on destruction. The log and each capture have their own mutex:
 * write takes the log's and then the capture's, and no capture method here calls the log while
 * holding its own, so the two cannot deadlock.
 */
#include "engine/core/Log.h"

#include <algorithm>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// One stderr logger for the process; every Log writes through it so lines from
// several worlds (tests) never interleave mid-line.
spdlog::logger& stderrLogger() {
  // A function-local static is initialised once even when threads race here; spdlog throws if a
  // logger name is registered twice.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto created = spdlog::stderr_color_mt("dimlight");
    created->set_pattern("%^%L%$ %v");
    // Lets spdlog pass every level, so echoLevel_ in write is the one threshold that decides.
    created->set_level(spdlog::level::trace);
    return created;
  }();
  return *logger;
}

spdlog::level::level_enum toSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

Log::Log() = default;

// A capture must not outlive its log.
Log::~Log() = default;

void Log::write(LogLevel level, std::string_view subsystem, std::string_view text) {
  LogLine line{level, std::string(subsystem), std::string(text)};
  std::lock_guard lock(mutex_);
  // Recording under the log's lock makes detach wait for a write in progress, so a capture is not
  // destroyed while it is being recorded into.
  for (LogCapture* capture : captures_) capture->record(line);
  if (echo_ && level >= echoLevel_) {
    // The text goes in as an argument, not as the format, so braces in it print unchanged.
    stderrLogger().log(toSpdlog(level), "[{}] {}", line.subsystem, line.text);
  }
}

void Log::setEcho(bool echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

void Log::setEchoLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  echoLevel_ = level;
}

void Log::attach(LogCapture* capture) {
  std::lock_guard lock(mutex_);
  captures_.push_back(capture);
}

void Log::detach(LogCapture* capture) {
  std::lock_guard lock(mutex_);
  captures_.erase(std::remove(captures_.begin(), captures_.end(), capture), captures_.end());
}

LogCapture::LogCapture(Log& log) : log_(log) { log_.attach(this); }

LogCapture::~LogCapture() { log_.detach(this); }

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int LogCapture::count(std::string_view subsystem, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.subsystem == subsystem && line.text == text;
  }));
}

bool LogCapture::contains(std::string_view subsystem, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.subsystem == subsystem && line.text.find(fragment) != std::string::npos;
  });
}

std::string LogCapture::text() const {
  std::lock_guard lock(mutex_);
  std::string all;
  for (const LogLine& line : lines_) all += "[" + line.subsystem + "] " + line.text + "\n";
  return all;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void LogCapture::record(const LogLine& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

}  // namespace engine
