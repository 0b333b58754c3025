// Fixtures shared by the tests: scratch folders, file bytes, and the worked
// example of a flash file and the timer plan file it gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace l5::test {

using Bytes = std::vector<std::uint8_t>;

/// A fresh folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  /// Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
bool Exists(const std::string& path);

/// The 43-byte flash file: E = 15, state codes 0, 1 and 7, six events.
Bytes WorkedFlashFile();

/// The 764-byte timer plan file it gives with the path C:\p\x.bin.
Bytes WorkedPlanFile();

}  // namespace l5::test
