#include "qtshared/strings.h"

namespace l5 {

#ifdef _WIN32
std::string ToLibrary(const QString& text) { return text.toLocal8Bit().toStdString(); }
QString FromLibrary(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<int>(text.size()));
}
#else
std::string ToLibrary(const QString& text) { return text.toStdString(); }
QString FromLibrary(const std::string& text) { return QString::fromStdString(text); }
#endif

}  // namespace l5
