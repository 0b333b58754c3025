// What l5s says to a person, in the user's language: English, the language
// the program is written in, or Russian from the message catalogue built
// into the program (po/ru.po).
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

/// Marks a constant string for the catalogue where it is defined, in a table
/// say; Tr() translates it where it is used.
#define N_(text) text

namespace l5 {

enum class Language { English, Russian };

/// One variable of the environment, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

/// The language as GNU gettext would choose it. The locale is the first of
/// LC_ALL, LC_MESSAGES and LANG that is set and not empty, else
/// `systemLocale` (the user's interface language on Windows; "C" elsewhere).
/// A locale of "C" or "POSIX" means English whatever LANGUAGE says;
/// otherwise the first entry of LANGUAGE ("ru:en") naming English or
/// Russian wins, and failing that the locale's own language. Only what the
/// variables say counts: no locale need be installed.
Language ChooseLanguage(const EnvironmentLookup& lookup, const std::string& systemLocale);

/// The language of this process's environment (and on Windows of its user),
/// chosen once.
Language ProcessLanguage();

/// Sets the language the functions below translate into; until then,
/// ProcessLanguage().
void SetLanguage(Language language);
Language CurrentLanguage();

/// `msgid` in the current language.
const char* Tr(const char* msgid);
/// `msgid` told apart from the same text elsewhere by `context`.
const char* TrC(const char* context, const char* msgid);
/// The form of `singular`/`plural` for the number `n`, as the language
/// counts (Russian has three forms: 1 минута, 2 минуты, 5 минут).
const char* TrN(const char* singular, const char* plural, long n);

/// `pattern` with "%s" replaced by `args` in order, or "%2$s" by the second;
/// "%%" is a percent sign. The catalogue's translations are checked by
/// msgfmt as C formats, so each keeps the directives of its original.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace l5
