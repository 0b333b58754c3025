/*
 * Settles on English or Russian from locale settings, then looks messages up in a Russian
 * catalogue embedded in the program. Tr, TrC and TrN share one lookup that asks for the current
 * language first; whenever it finds nothing, the caller's own English text is the result. The
 * current language is process-wide state, filled from the environment on first use unless
 * SetLanguage came earlier. Format is independent of all this and fills arguments into a pattern,
 * translated or not.
 */
#include "cli/messages.h"

#include "cli/catalogue.h"
#include "cli/russian_catalogue.h"

#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif


namespace l5 {
namespace {

// "ru_RU.UTF-8", "ru@latin", "ru" -> "ru".
std::string_view LanguagePart(std::string_view name) {
  return name.substr(0, name.find_first_of("_.@"));
}

std::optional<Language> Named(std::string_view name) {
  const std::string_view language = LanguagePart(name);
  if (language == "ru") return Language::Russian;
  // "C" and "POSIX" are matched against the whole name, so "C.UTF-8" yields nullopt here.
  if (language == "en" || name == "C" || name == "POSIX") return Language::English;
  return std::nullopt;
}

std::string SystemLocale() {
#ifdef _WIN32
  // Windows sets no locale variables; its user's interface language stands
  // in for them, as in GNU gettext on Windows.
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? "ru" : "en";
#else
  // With no locale variable set, "C" makes ChooseLanguage return English before it looks at
  // LANGUAGE.
  return "C";
#endif
}

const Catalogue* Russian() {
  // Parsed once, on first use. A failed parse is kept too, so later calls also return nullptr and
  // messages stay in English.
  static const std::optional<Catalogue> catalogue = Catalogue::Parse(
      {reinterpret_cast<const std::uint8_t*>(kL5sRussianCatalogue), kL5sRussianCatalogueSize});
  return catalogue ? &*catalogue : nullptr;
}

// Russian's three forms: 1, 21, 101 минута; 2-4, 22-24 минуты; 0, 5-20,
// 25-30 минут. The catalogue's header names the same rule (checked by
// Catalogue.IsCompleteAndCurrent), for the tools that read it.
std::size_t RussianForm(long number) {
  // Negating as unsigned keeps LONG_MIN from overflowing; -21 becomes 21 and takes form 0.
  const unsigned long n = number < 0 ? 0ul - static_cast<unsigned long>(number) : number;
  if (n % 10 == 1 && n % 100 != 11) return 0;
  if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) return 1;
  return 2;
}

std::optional<Language>& Chosen() {
  static std::optional<Language> chosen;
  return chosen;
}

const std::vector<std::string>* Translation(const char* context, const char* msgid) {
  if (CurrentLanguage() != Language::Russian) return nullptr;
  const Catalogue* catalogue = Russian();
  return catalogue ? catalogue->Find(context, msgid) : nullptr;
}

}  // namespace

Language ChooseLanguage(const EnvironmentLookup& lookup, const std::string& systemLocale) {
  std::string locale = systemLocale;
  // The first non-empty variable wins; an empty one counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = lookup(name);
    if (value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  // Must precede the LANGUAGE check, since a plain C locale overrides that list.
  if (locale == "C" || locale == "POSIX") return Language::English;
  if (const std::optional<std::string> list = lookup("LANGUAGE")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      // Unsupported entries are passed over: "de:ru:en" gives Russian.
      if (const auto language = Named(entry); language && !entry.empty()) return *language;
      // Without this break, npos + 1 would wrap to 0 and the loop would never end.
      if (colon == rest.npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return Named(locale).value_or(Language::English);
}

Language ProcessLanguage() {
  static const Language language = ChooseLanguage(
      [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
      },
      SystemLocale());
  return language;
}

void SetLanguage(Language language) { Chosen() = language; }

Language CurrentLanguage() {
  if (!Chosen()) Chosen() = ProcessLanguage();
  return *Chosen();
}

// May return msgid itself, so msgid must outlive the result.
const char* Tr(const char* msgid) {
  const auto* forms = Translation("", msgid);
  return forms ? forms->front().c_str() : msgid;
}

const char* TrC(const char* context, const char* msgid) {
  const auto* forms = Translation(context, msgid);
  return forms ? forms->front().c_str() : msgid;
}

const char* TrN(const char* singular, const char* plural, long n) {
  // Only the singular is the lookup key; the plural serves the English fallback.
  if (const auto* forms = Translation("", singular)) {
    const std::size_t form = RussianForm(n);
    if (form < forms->size()) return (*forms)[form].c_str();
    return forms->back().c_str();
  }
  return n == 1 ? singular : plural;
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      text += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    std::size_t index = next;
    std::size_t end = i + 1;
    // "%2$s": an argument by its number, as a translation may reorder them.
    std::size_t digits = end;
    while (digits < pattern.size() && pattern[digits] >= '0' && pattern[digits] <= '9') ++digits;
    if (digits > end && digits - end <= 2 && digits < pattern.size() && pattern[digits] == '$') {
      // "%0$s" wraps to a huge index, fails the size check below and stays in the text as written.
      index = std::stoul(std::string(pattern.substr(end, digits - end))) - 1;
      end = digits + 1;
    } else {
      // Numbered placeholders leave next alone: "%2$s %s" with a, b gives "b a".
      ++next;
    }
    if (end < pattern.size() && pattern[end] == 's' && index < args.size()) {
      text += *(args.begin() + index);
      i = end;
    } else {
      // Only the '%' is copied; later passes copy the rest, so a "%s" lacking an argument stays
      // visible.
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace l5
