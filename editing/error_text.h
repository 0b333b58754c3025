// Errors from the libraries below the editor, worded in Russian for its
// boxes (UTF-8). The libraries' own texts are English sentences meant for
// logs and the command line; the editor shows none of them. What the system
// said about a file (strerror, FormatMessage) is kept as the system gave it,
// in the system's own language, after a sentence of ours.
#pragma once

#include <exception>
#include <string>

namespace l5::editing {

/// "Не удалось создать файл «/plans/street.bin»: No such file or directory."
/// A file error names the file and keeps the system's reason; settings out
/// of range name the setting (ProblemText); anything the user cannot act on
/// is told as an error of the program, without the English details.
std::string ErrorText(const std::exception& error);

/// The text of the exception being handled, as ErrorText words it; for
/// anything that is not a standard exception, "Неизвестная ошибка.". Call it
/// from a `catch`.
std::string CurrentErrorText();

}  // namespace l5::editing
