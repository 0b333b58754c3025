/*
 * Makes scratch folders, reads and writes whole files in them, and supplies the fixed bytes and
 * system error words that tests compare against. Paths travel as UTF-8 strings and become
 * filesystem paths only through PathOf, right where the standard library is called; Utf8Of and the
 * TempDir constructor turn them back. The setup and file helpers throw when they fail, so a test
 * stops there instead of comparing wrong data, while the TempDir cleanup and Exists pass error
 * codes that they ignore.
 */
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "conversion/system_strings.h"

#include <windows.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace l5::test {

namespace fs = std::filesystem;

// Paths are UTF-8 strings on every system; on Windows a narrow path would
// pass through the ANSI code page and lose what it lacks.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

namespace {
std::string Utf8Of(const fs::path& path) {
  // In C++20 u8string() has its own character type, so the bytes are copied one for one into a
  // plain string, with no change of encoding.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
}  // namespace

TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = fs::temp_directory_path() / ("l5test-" + std::to_string(random()));
    // False means the name is already taken, so another number is drawn and a folder of someone
    // else's is never adopted, nor later deleted. Other failures throw from here.
    if (fs::create_directory(candidate)) {
      const std::u8string name = candidate.u8string();
      path_.assign(name.begin(), name.end());
      return;
    }
  }
  throw std::runtime_error("cannot make a scratch folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may take permissions away; give them back so the folder can go.
  for (const auto& entry : fs::recursive_directory_iterator(PathOf(path_), ignored)) {
    // A folder is visited before its contents, so it is opened up before the walk goes into it.
    // With "add", the permissions already there are kept.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(PathOf(path_), ignored);
}

std::string TempDir::operator/(const std::string& name) const {
  std::string path = path_ + "/" + name;
#ifdef _WIN32
  // Replaces every slash, those inside the name too: "a/b" ends in "\a\b".
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

#ifdef _WIN32
namespace {
// Taken from the system itself: wine words them unlike Windows.
std::string SystemText(DWORD code) {
  // Zeroed, so that a failed lookup gives an empty string rather than stray characters.
  wchar_t text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                 MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 512, nullptr);
  // In the program's own encoding, UTF-8, as its messages give it.
  std::string result = Utf16ToUtf8(text);
  // System messages end in a period and a line break; the loop strips ".\r\n" one character at a
  // time, from the back.
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                             result.back() == ' ' || result.back() == '.')) {
    result.pop_back();
  }
  return result;
}
}  // namespace

// Windows tells a missing file from a missing folder, but has one text for a missing folder and
// for a file used as one.
const std::string kNoSuchFile = SystemText(ERROR_FILE_NOT_FOUND);
const std::string kNoSuchFolder = SystemText(ERROR_PATH_NOT_FOUND);
const std::string kIsAFolder = SystemText(ERROR_ACCESS_DENIED);
const std::string kNotAFolder = SystemText(ERROR_PATH_NOT_FOUND);
#else
// Here it is the other way round: a missing file and a missing folder read alike, and a file used
// as a folder has words of its own.
const std::string kNoSuchFile = "No such file or directory";
const std::string kNoSuchFolder = "No such file or directory";
const std::string kIsAFolder = "Is a directory";
const std::string kNotAFolder = "Not a directory";
#endif

// The program's strings are UTF-8 on every system, Windows included.
std::optional<std::string> Native(const std::string& utf8) { return utf8; }

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(PathOf(path_))) {
    names.push_back(Utf8Of(entry.path().filename()));
  }
  // Directory iteration has no promised order; sorting lets tests compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  // Binary, or Windows would write each 0x0A byte as two.
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Also catches a failed open, as the write leaves the stream failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // Stream buffer iterators take the bytes as they are, without skipping whitespace.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(PathOf(path), ignored);
}

// A mixed or cut-off save equals neither content.
Bytes SaveLoopContent(int which) { return which == 0 ? Bytes(3000, 0xAA) : Bytes(7000, 0xBB); }

Bytes WorkedFlashFile() {
  return {0x0F, 0x00, 0x00, 0x00, 0x03, 0x00, 0x03, 0x61, 0x62, 0x63, 0x01, 0x00, 0x07, 0x01, 0x78,
          0x06, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0x01, 0x60, 0x54, 0x00, 0x00, 0xD0, 0xB6, 0x00,
          0x02, 0x90, 0x5F, 0x01, 0x01, 0xE0, 0xA5, 0x01, 0x00, 0xC0, 0x99, 0xF0, 0x02};
}

Bytes WorkedPlanFile() {
  Bytes file = {0x0E, 0x00, 0xF1, 0x0A, 'C', ':', '\\', 'p', '\\', 'x', '.', 'b', 'i', 'n'};
  const Bytes table_start = {0xEA, 0x02, 0xF2, 0x02, 0xEA, 0x02};
  file.insert(file.end(), table_start.begin(), table_start.end());
  // Both ends count: 362 days of two bytes each. With the 14 bytes at the front, 6 for days 0 to 2
  // and 2 for day 365, the lists start at 14 + 6 + 724 + 2 = 746.
  for (int day = 3; day <= 364; ++day) file.insert(file.end(), {0xFF, 0xFF});
  file.insert(file.end(), {0xF7, 0x02});
  const Bytes lists = {0x02, 0xFD, 0xE0, 0x21, 0xFE, 0x40, 0x0B, 0xB4,  // days 0 and 2, at 746
                       0x01, 0xFE, 0xE0, 0x61, 0xBE,                    // day 1, at 754
                       0x01, 0xFE, 0x00, 0x60, 0x9F};                   // day 365, at 759
  file.insert(file.end(), lists.begin(), lists.end());
  return file;
}

}  // namespace l5::test
