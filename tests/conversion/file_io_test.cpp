// Saving: destinations that are not regular files, leftovers of saves that
// did not finish, and saves killed at random moments.
#include "conversion/file_io.h"
#include "conversion/errors.h"
#include "conversion/plan_file_decoder.h"
#include "conversion/save_plan.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include "conversion/system_strings.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace l5 {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

#ifndef _WIN32
TEST(Destinations, ThatAreNotRegularFilesAreRefusedAndLinksWrittenThrough) {
  test::TempDir dir;
  const std::string flash = dir / "x.bin";
  test::WriteBytes(flash, test::WorkedFlashFile());
  ASSERT_EQ(::mkfifo((dir / "pipe.l5s").c_str(), 0644), 0);
  fs::create_symlink("missing.l5s", dir / "dangling.l5s");
  fs::create_symlink("loop-b.l5s", dir / "loop-a.l5s");
  fs::create_symlink("loop-a.l5s", dir / "loop-b.l5s");
  test::WriteBytes(dir / "target.l5s", {7, 7, 7});
  fs::create_symlink("target.l5s", dir / "link.l5s");
  const std::string create = "FileCreateError: Cannot create file \"";
  const struct {
    std::string dest;
    std::string outcome;
  } cases[] = {
      {dir / "pipe.l5s", create + dir / "pipe.l5s" + "\". It is a named pipe, not a regular file"},
      {"/dev/null", create + "/dev/null\". It is a device, not a regular file"},
      {dir / "dangling.l5s",
       create + dir / "dangling.l5s" + "\". It is a link to \"missing.l5s\", which does not exist"},
      {dir / "loop-a.l5s", create + dir / "loop-a.l5s" + "\". Too many levels of symbolic links"},
      {dir / "link.l5s", "(saved)"},
  };
  TYearPlan plan;
  TStateCodes codes;
  for (const auto& c : cases) {
    EXPECT_EQ(test::Outcome([&] {
                SavePlan(c.dest, flash, plan, codes);
                return "(saved)";
              }),
              c.outcome);
  }
  // The link stays a link, and its target has the plan.
  EXPECT_TRUE(fs::is_symlink(dir / "link.l5s"));
  EXPECT_EQ(ReadPlanFile(dir / "target.l5s").FlashPath, flash);
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.l5s"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.l5s"));
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{"dangling.l5s", "link.l5s", "loop-a.l5s", "loop-b.l5s",
                                      "pipe.l5s", "target.l5s", "x.bin"}))
      << "no temporary file is left";
}
#endif

// Holds a file the way a save in progress holds its temporary file.
class HeldLikeASave {
 public:
  explicit HeldLikeASave(const std::string& path) {
#ifdef _WIN32
    handle_ = CreateFileW(Utf8ToUtf16(path).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
#else
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
#endif
  }
  ~HeldLikeASave() {
#ifdef _WIN32
    CloseHandle(handle_);
#else
    ::close(fd_);
#endif
  }

 private:
#ifdef _WIN32
  HANDLE handle_;
#else
  int fd_;
#endif
};

TEST(Leftovers, OfSavesThatDidNotFinishGoWithTheNextSave) {
  test::TempDir dir;
  const std::string mark = kTemporaryMark;
  test::WriteBytes(dir / ("p.l5s" + mark + "1"), {1});  // its save was killed
  test::WriteBytes(dir / ("q.l5s" + mark + "2"), {2});  // another destination's
  test::WriteBytes(dir / ("p.l5s.bak"), {3});
  {
    const HeldLikeASave inProgress(dir / ("p.l5s" + mark + "3"));
    WriteFileAtomically(dir / "p.l5s", Bytes{4, 4});
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"p.l5s", "p.l5s.bak", "p.l5s" + mark + "3",
                                                       "q.l5s" + mark + "2"}));
  }
  EXPECT_EQ(test::ReadBytes(dir / "p.l5s"), (Bytes{4, 4}));
}

// ---- Saves killed at random moments ------------------------------------

// save_loop (tests/support/save_loop.cpp) saving DEST over and over in a process of its own.
class SaveLoop {
 public:
  SaveLoop(const std::string& dest, bool fallback) {
#ifdef _WIN32
    std::wstring command = L"\"" + Utf8ToUtf16(SAVE_LOOP_PROGRAM) + L"\" \"" + Utf8ToUtf16(dest) +
                           L"\"" + (fallback ? L" fallback" : L"");
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childEnd = nullptr;
    if (!CreatePipe(&output_, &childEnd, &inherit, 0)) return;
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = childEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // Under wine a start now and then fails while the machine is loaded;
    // it is tried again a few times, as a script's caller would.
    for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
      if (attempt > 0) Sleep(200);
      started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &process);
    }
    CloseHandle(childEnd);
    if (started_) {
      CloseHandle(process.hThread);
      process_ = process.hProcess;
    }
#else
    std::vector<std::string> args = {SAVE_LOOP_PROGRAM, dest};
    if (fallback) args.push_back("fallback");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
    // The signals the test sends end it by their default action, whatever
    // this process was started with.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    started_ = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    output_ = channel[0];
#endif
  }

  /// Waits until it has saved once and so is in its loop; false when it
  /// ended instead.
  bool WaitUntilSaving() {
    std::string said;
    char c = 0;
    for (;;) {
#ifdef _WIN32
      DWORD got = 0;
      if (!ReadFile(output_, &c, 1, &got, nullptr) || got == 0) return false;
#else
      if (::read(output_, &c, 1) != 1) return false;
#endif
      if (c == '\n') return said == "saving";
      if (c != '\r') said += c;  // Windows' text mode ends lines in "\r\n"
    }
  }

  ~SaveLoop() {
    if (!ended_) Kill(kKill);
#ifdef _WIN32
    if (output_ != nullptr) CloseHandle(output_);
#else
    if (output_ >= 0) ::close(output_);
#endif
  }

  bool Started() const { return started_; }

#ifdef _WIN32
  static constexpr int kKill = 0;
#else
  static constexpr int kKill = SIGKILL;
#endif

  /// Ends the process at once, by `signal` on Linux and TerminateProcess on
  /// Windows, and waits for it. Returns how it ended, if not as asked.
  std::string Kill(int signal) {
    ended_ = true;
#ifdef _WIN32
    (void)signal;
    TerminateProcess(process_, 9);
    WaitForSingleObject(process_, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    CloseHandle(process_);
    return code == 9 ? "" : "it exited with " + std::to_string(code);
#else
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == signal) return "";
    return WIFSIGNALED(status) ? "it ended by signal " + std::to_string(WTERMSIG(status))
                               : "it exited with " + std::to_string(WEXITSTATUS(status));
#endif
  }

 private:
  bool started_ = false;
  bool ended_ = false;
#ifdef _WIN32
  HANDLE process_ = nullptr;
  HANDLE output_ = nullptr;
#else
  pid_t pid_ = -1;
  int output_ = -1;
#endif
};

struct KillCase {
  const char* name;
  friend void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }
  int signal;
  bool fallback;  // as on a file system without the first way of saving
  int rounds;
  bool strict;  // no temporary file at all after the kill
};

class KilledSaves : public testing::TestWithParam<KillCase> {};

// After every kill the destination is the old or the new file, whole. A
// save that can react (a signal it catches) leaves nothing behind, nor does
// one killed outright on Windows, whose temporary file is delete-on-close
// from its creation on. On Linux, killed outright (SIGKILL), a save leaves
// no partial file: only a complete one, when killed between naming and
// renaming it. On file systems without the first way of saving, a killed
// save may leave any. Whatever is left goes with the next save.
TEST_P(KilledSaves, LeaveTheOldOrTheNewFileAndNoTemporaryOne) {
  const KillCase& c = GetParam();
  const Bytes old = test::SaveLoopContent(0), fresh = test::SaveLoopContent(1);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  test::TempDir dir;
  const std::string dest = dir / "p.l5s";
  int completeLeftovers = 0;
  for (int round = 0; round < c.rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::WriteBytes(dest, old);
    SaveLoop loop(dest, c.fallback);
    ASSERT_TRUE(loop.Started());
    ASSERT_TRUE(loop.WaitUntilSaving()) << "the save loop ended by itself";
    const auto moment = std::chrono::steady_clock::now() +
                        std::chrono::microseconds(std::uniform_int_distribution<>(0, 3000)(random));
    while (std::chrono::steady_clock::now() < moment) {
    }
    ASSERT_EQ(loop.Kill(c.signal), "");

    const Bytes now = test::ReadBytes(dest);
    EXPECT_TRUE(now == old || now == fresh) << "the destination holds " << now.size() << " bytes";
    std::vector<std::string> others = dir.Entries();
    std::erase(others, "p.l5s");
    if (c.strict) {
      EXPECT_EQ(others, std::vector<std::string>{});
    } else if (!c.fallback) {
      ASSERT_LE(others.size(), 1u);
      if (!others.empty()) {
        const Bytes left = test::ReadBytes(dir / others[0]);
        EXPECT_TRUE(left == old || left == fresh) << "a partial temporary file was left";
        ++completeLeftovers;
      }
    }
    WriteFileAtomically(dest, old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"p.l5s"});
  }
  if (completeLeftovers > 0) {
    std::printf("%d of %d kills fell between naming and renaming\n", completeLeftovers, c.rounds);
  }
}

#ifdef _WIN32
const KillCase kKillCases[] = {
    {"TerminateProcess", SaveLoop::kKill, false, 50, true},
    {"TerminateProcessFallback", SaveLoop::kKill, true, 20, false},
};
#else
const KillCase kKillCases[] = {
    {"Sigkill", SIGKILL, false, 50, false},       {"SigkillFallback", SIGKILL, true, 20, false},
    {"Sigterm", SIGTERM, false, 15, true},        {"SigintFallback", SIGINT, true, 15, true},
    {"SigtermFallback", SIGTERM, true, 15, true}, {"SighupFallback", SIGHUP, true, 15, true},
};
#endif

INSTANTIATE_TEST_SUITE_P(Cases, KilledSaves, testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace l5
