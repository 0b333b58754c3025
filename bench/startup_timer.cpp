// startup_timer: how long programs take from their process start to their
// window being mapped, and their peak memory, taken turn about.
//
//   startup_timer [--runs N] [--warmup N] [--settle MS] PROGRAM... REFERENCE
//
// Runs every program N times (after N warm-up rounds that are not counted),
// alternating them and reversing their order every other round so that
// neither always runs first. The clock starts just before the program is
// spawned and stops when the X server reports its first top-level window
// mapped (a MapNotify on the root window, from a window whose _NET_WM_PID is
// the program's). The program then runs SETTLE ms more, so that it paints,
// is stopped with SIGTERM, and its peak resident memory is read from
// wait4(). Prints the medians of each program and their ratio to the last
// one, and what the measurement itself costs. Needs DISPLAY.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "startup_timer: %s\n", message.c_str());
  std::exit(1);
}

struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

class Display {
 public:
  Display() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) Fail("cannot connect to the X server (DISPLAY)");
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    // Every map of a top-level window is reported to the root's listeners.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &mask);
    pidAtom_ = InternAtom("_NET_WM_PID");
    xcb_flush(connection_);
  }
  ~Display() { xcb_disconnect(connection_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  xcb_connection_t* Connection() const { return connection_; }
  xcb_screen_t* Screen() const { return screen_; }

  /// The next event, or null when none comes within `timeoutMs`.
  Reply<xcb_generic_event_t> NextEvent(int timeoutMs) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      return Reply<xcb_generic_event_t>(event);
    }
    pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
    if (poll(&descriptor, 1, timeoutMs) <= 0) return nullptr;
    if (xcb_connection_has_error(connection_)) Fail("lost the X server");
    return Reply<xcb_generic_event_t>(xcb_poll_for_event(connection_));
  }

  /// The top-level window mapped by this event, if it is a map of one.
  static std::optional<xcb_window_t> MappedWindow(const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY) return std::nullopt;
    return reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
  }

  std::optional<uint32_t> WindowPid(xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1);
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  }

 private:
  xcb_atom_t InternAtom(const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    if (!reply) Fail(std::string("cannot intern ") + name);
    return reply->atom;
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  xcb_atom_t pidAtom_ = 0;
};

pid_t Spawn(const std::string& program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The programs' chatter would only slow the runs down.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) Fail("cannot start " + program + ": " + std::strerror(error));
  return pid;
}

struct Run {
  double mapMs = 0;
  double peakMiB = 0;
};

// Ends the program and returns its peak resident memory in MiB.
double Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) Fail("lost a program");
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

Run TimeOnce(Display& display, const std::string& program, int settleMs) {
  while (display.NextEvent(0)) {
  }  // what the last program left behind
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(program);
  Run run;
  for (;;) {
    const Reply<xcb_generic_event_t> event = display.NextEvent(100);
    if (!event) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) Fail(program + " ended without a window");
      if (MillisecondsSince(start) > 20000) {
        Stop(pid);
        Fail(program + " showed no window in 20 s");
      }
      continue;
    }
    const std::optional<xcb_window_t> window = Display::MappedWindow(*event);
    if (!window) continue;
    const double elapsed = MillisecondsSince(start);
    if (display.WindowPid(*window) == static_cast<uint32_t>(pid)) {
      run.mapMs = elapsed;
      break;
    }
  }
  const Clock::time_point mapped = Clock::now();
  while (MillisecondsSince(mapped) < settleMs) display.NextEvent(10);
  run.peakMiB = Stop(pid);
  return run;
}

// What the measurement adds: the time from asking the server to map a
// window to hearing of it, and the time to spawn a process and reap it.
void PrintOverhead(Display& display) {
  xcb_connection_t* connection = display.Connection();
  xcb_screen_t* screen = display.Screen();
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 16, 16, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  std::vector<double> maps;
  for (int i = 0; i < 100; ++i) {
    const Clock::time_point start = Clock::now();
    xcb_map_window(connection, window);
    xcb_flush(connection);
    for (;;) {
      const Reply<xcb_generic_event_t> event = display.NextEvent(1000);
      if (!event) Fail("the server did not report a map");
      if (Display::MappedWindow(*event) == window) break;
    }
    maps.push_back(MillisecondsSince(start));
    xcb_unmap_window(connection, window);
    xcb_flush(connection);
  }
  xcb_destroy_window(connection, window);
  xcb_flush(connection);

  std::vector<double> spawns;
  for (int i = 0; i < 100; ++i) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn("/bin/true");
    int status = 0;
    waitpid(pid, &status, 0);
    spawns.push_back(MillisecondsSince(start));
  }
  std::printf(
      "Measurement overhead (medians of 100): map reported %.3f ms after it is asked;\n"
      "spawning and reaping /bin/true %.3f ms.\n",
      Median(maps), Median(spawns));
}

int Number(const char* text, const char* option) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 0 || value > 100000) {
    Fail(std::string("bad number for ") + option + ": " + text);
  }
  return static_cast<int>(value);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Each program under its file name, or its whole path where two share a
// name (two builds of one program).
std::vector<std::string> Labels(const std::vector<std::string>& programs) {
  std::vector<std::string> labels;
  for (const std::string& program : programs) {
    const auto sameName = [&](const std::string& other) {
      return BaseName(other) == BaseName(program);
    };
    const bool shared = std::count_if(programs.begin(), programs.end(), sameName) > 1;
    labels.push_back(shared ? program : BaseName(program));
  }
  return labels;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 30;
  int warmup = 2;
  int settleMs = 300;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if ((argument == "--runs" || argument == "--warmup" || argument == "--settle") &&
        i + 1 < argc) {
      const int value = Number(argv[++i], argument.c_str());
      (argument == "--runs" ? runs : argument == "--warmup" ? warmup : settleMs) = value;
    } else if (argument.starts_with("--")) {
      std::fprintf(stderr,
                   "Usage: startup_timer [--runs N] [--warmup N] [--settle MS] PROGRAM... "
                   "REFERENCE\n");
      return 2;
    } else {
      programs.push_back(argument);
    }
  }
  if (programs.empty() || runs == 0) {
    std::fprintf(stderr, "startup_timer: give at least one program and one run\n");
    return 2;
  }

  Display display;
  std::vector<std::vector<Run>> results(programs.size());
  for (int round = 0; round < warmup + runs; ++round) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const std::size_t p = round % 2 == 0 ? k : programs.size() - 1 - k;
      const Run run = TimeOnce(display, programs[p], settleMs);
      if (round >= warmup) results[p].push_back(run);
    }
  }

  std::printf("%d runs each, alternating, after %d warm-up rounds; %d ms after the map each.\n",
              runs, warmup, settleMs);
  const std::vector<std::string> labels = Labels(programs);
  std::printf("%-16s %12s %9s %9s %14s\n", "program", "map median", "min", "max",
              "peak RSS median");
  std::vector<double> mapMedians;
  std::vector<double> peakMedians;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::vector<double> maps;
    std::vector<double> peaks;
    for (const Run& run : results[p]) {
      maps.push_back(run.mapMs);
      peaks.push_back(run.peakMiB);
    }
    mapMedians.push_back(Median(maps));
    peakMedians.push_back(Median(peaks));
    std::printf("%-16s %9.1f ms %6.1f ms %6.1f ms %10.1f MiB\n", labels[p].c_str(),
                mapMedians.back(), *std::min_element(maps.begin(), maps.end()),
                *std::max_element(maps.begin(), maps.end()), peakMedians.back());
  }
  const std::string& reference = labels.back();
  for (std::size_t p = 0; p + 1 < programs.size(); ++p) {
    std::printf("%s / %s: start-up %.2fx, peak memory %.2fx\n", labels[p].c_str(),
                reference.c_str(), mapMedians[p] / mapMedians.back(),
                peakMedians[p] / peakMedians.back());
  }
  PrintOverhead(display);
  return 0;
}
