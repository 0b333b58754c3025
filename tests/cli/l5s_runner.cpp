/*
 * Starts a program, waits for it and returns its exit code and what it wrote, once through
 * CreateProcessW and once through posix_spawn. Both lay the changes over the test's own
 * environment, send output and errors to files, wait with or without a limit, then read and remove
 * the files. Files, unlike pipes, need no reader while the program runs, so long output cannot
 * block it. Their names in the folder are fixed, so two runs must not share one at the same time.
 * A program that cannot be started leaves the exit code at -1.
 */
#include "tests/cli/l5s_runner.h"

#include "conversion/system_strings.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace l5::test {

// Reads the bytes as they are, with no change of line ends; a file that cannot be opened gives an
// empty text.
std::string ReadText(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

#ifdef _WIN32

namespace {

std::wstring Wide(const std::string& utf8) { return Utf8ToUtf16(utf8); }

// The test's environment block with `changes` made, for CreateProcessW.
std::wstring EnvironmentBlock(const Environment& changes) {
  std::vector<std::wstring> variables;
  if (wchar_t* strings = GetEnvironmentStringsW()) {
    // The strings lie one after another, each with its NUL, and an empty one ends them.
    for (const wchar_t* at = strings; *at != L'\0'; at += wcslen(at) + 1) variables.push_back(at);
    FreeEnvironmentStringsW(strings);
  }
  for (const auto& [name, value] : changes) {
    // The "=" is part of what is compared, so a change to LANG leaves LANGUAGE alone. Case is
    // ignored, as Windows does in variable names.
    const std::wstring prefix = Wide(name) + L"=";
    std::erase_if(variables, [&prefix](const std::wstring& variable) {
      return _wcsnicmp(variable.c_str(), prefix.c_str(), prefix.size()) == 0;
    });
    if (value) variables.push_back(prefix + Wide(*value));
  }
  std::wstring block;
  for (const std::wstring& variable : variables) block += variable + L'\0';
  // One more NUL after the last variable's own marks the end of the block.
  return block + L'\0';
}

// One argument of a command line as the C runtime splits it again.
std::wstring Quoted(const std::wstring& arg) {
  // Always in quotes, so that an empty argument is not lost and spaces do not split one.
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote: there each is doubled and one more added for
    // the quote, so \" becomes \\\". Elsewhere they go through unchanged.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  // The closing quote comes next, so backslashes at the end are doubled too, or the last would
  // escape it.
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

// Arguments go as UTF-16, as a Windows shell passes them.
Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const TempDir& dir, const std::string& cwd, const Environment& environment,
                  const std::optional<std::string>& input, int seconds) {
  std::wstring command = Quoted(Wide(program));
  std::wstring block = EnvironmentBlock(environment);
  for (const std::string& arg : args) command += L" " + Quoted(Wide(arg));
  const std::string out = dir / ".stdout", err = dir / ".stderr";
  // TRUE makes the handles inheritable, without which the program could not write to them.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  auto open = [&inherit](const std::string& path) {
    return CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE outFile = open(out), errFile = open(err);
  const std::string in = dir / ".stdin";
  HANDLE inFile = INVALID_HANDLE_VALUE;
  if (input) {
    // The stream is a temporary: it closes at the end of this line, with all the text in the file
    // before it is opened for reading.
    std::ofstream(PathOf(in), std::ios::binary) << *input;
    inFile = CreateFileW(Wide(in).c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input ? inFile : GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outFile;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  Result result;
  const std::wstring folder = Wide(cwd);
  // Under wine a start now and then fails while the machine is loaded; a
  // script's caller would run it again, and so does this, a few times,
  // keeping the system's error for the report when none succeeds.
  bool started = false;
  DWORD startError = 0;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) Sleep(200);
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT, block.data(),
                             cwd.empty() ? nullptr : folder.c_str(), &startup, &process) != 0;
    if (!started) startError = GetLastError();
  }
  if (started) {
    if (WaitForSingleObject(process.hProcess, seconds > 0 ? seconds * 1000u : INFINITE) ==
        WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 124);
      // TerminateProcess does not wait for the end; without this the exit code could be read, and
      // the files too, before the program is gone.
      WaitForSingleObject(process.hProcess, INFINITE);
      result.timedOut = true;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.exit = static_cast<int>(code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  // Closed before the files are removed, since they were opened without leave to delete them.
  CloseHandle(outFile);
  CloseHandle(errFile);
  if (input) {
    CloseHandle(inFile);
    std::remove(in.c_str());
  }
  // The C runtime writes "\n" as "\r\n" to a file; compare texts as on POSIX.
  auto text = [](const std::string& path) {
    std::string t = ReadText(path), plain;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) plain += t[i];
    }
    return plain;
  };
  result.out = text(out);
  result.err = text(err);
  if (!started) result.err += "(CreateProcessW failed, error " + std::to_string(startError) + ")";
  std::remove(out.c_str());
  std::remove(err.c_str());
  return result;
}

#else

Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const TempDir& dir, const std::string& cwd, const Environment& environment,
                  const std::optional<std::string>& input, int seconds) {
  std::vector<std::string> variables;
  for (char** at = environ; *at != nullptr; ++at) variables.emplace_back(*at);
  for (const auto& [name, value] : environment) {
    std::erase_if(variables, [&name](const std::string& variable) {
      // Compares the name with its "=", so LANG does not match LANGUAGE. Removing before adding
      // lets the last change to a name win.
      return variable.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (value) variables.push_back(name + "=" + *value);
  }
  std::vector<char*> envp;
  // The pointers lead into the strings, so `variables` must not change from here until the program
  // is started.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  std::vector<std::string> storage = {program};
  storage.insert(storage.end(), args.begin(), args.end());
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string out = dir / ".stdout", err = dir / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string in = dir / ".stdin";
  if (input) {
    std::ofstream(in, std::ios::binary) << *input;
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  }
  // Added after the opens: the actions run in order, so a relative path of `dir` is still taken
  // from the test's own folder.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  Result result;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // waitpid gives 0 while the program runs. Once it has ended, this same call collects its
    // status, and no second wait is due.
    while (seconds > 0 && waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid, SIGKILL);
        result.timedOut = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Waits only where nothing was collected yet: with no limit set, or after the kill.
    if (seconds == 0 || result.timedOut) waitpid(pid, &status, 0);
    // A program ended by a signal gets 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
    // On Windows a timeout gives 124, so timedOut is what to test.
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadText(out);
  result.err = ReadText(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  if (input) std::remove(in.c_str());
  return result;
}

#endif

}  // namespace l5::test
