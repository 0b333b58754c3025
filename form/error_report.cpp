#include "form/error_report.h"

#include "conversion/errors.h"

#include <new>

namespace l5 {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReportCaption(const std::string& programFile) {
  std::string name = FileNameOf(programFile);
  name = name.substr(0, name.find('.'));
  for (char& c : name) c = AsciiLower(c);
  if (!name.empty()) name[0] = AsciiUpper(name[0]);
  return name;
}

std::string ReportText(const std::string& text) {
  // Bytes of a multi-byte UTF-8 character all sort after the period, as the
  // character itself does.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + '.';
  return text;
}

std::string ErrorKind(const std::exception& error) {
  if (const auto* known = dynamic_cast<const Error*>(&error)) return known->Kind();
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "OutOfMemory";
  return "Exception";
}

std::string ApplicationErrorText(const std::exception& error, const std::string& programFile) {
  return "Exception " + ErrorKind(error) + " in module " + FileNameOf(programFile) + ".\n" +
         ReportText(error.what());
}

}  // namespace l5
