// Runs a command from an event so that nothing it throws reaches Qt's event
// loop, which cannot carry an exception.
#pragma once

#include <QString>

#include <functional>

namespace l5 {

/// Runs `command`. When it throws, `report` is called with the error's text
/// (the text of an unknown exception is "Неизвестная ошибка"); an exception
/// from `report` itself is swallowed, as nothing more could show it.
void Guarded(const std::function<void()>& command,
             const std::function<void(const QString& text)>& report) noexcept;

}  // namespace l5
