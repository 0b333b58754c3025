#include "qtshared/strings.h"

namespace l5 {

std::string ToLibrary(const QString& text) { return text.toStdString(); }
QString FromLibrary(const std::string& text) { return QString::fromStdString(text); }

}  // namespace l5
