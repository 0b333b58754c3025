/*
 * Turns structured findings about plan settings into sentences in the current language.
 * ProblemText picks a pattern by field and fills it with the value and its limits, written as
 * plain numbers, clock times or UTC offsets to suit the field. ZoneProblemText recognises the one
 * zone message it can translate and passes other text through. SyntaxText combines the position,
 * what was found and the phrase from ExpectedText into one account of a JSON error.
 */
#include "cli/problem_text.h"

#include "cli/messages.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace l5 {
namespace {

using planning::PlanField;

// The stream's default format keeps six significant digits and drops trailing zeros: 18.0 reads
// "18" and 0.25 stays "0.25".
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// A minute of the day as the clock shows it, or the bare number when it is
// not one.
std::string Clock(double minute) {
  // The range test is negated so that NaN, which fails both comparisons, also ends here. What
  // passes is a whole number up to 5999, so the cast is in range and the hours take two digits:
  // 1110 gives "18:30", while 90.5 gives "minute 90.5".
  if (!(minute >= 0 && minute < 100 * 60) || minute != std::floor(minute)) {
    return Format(Tr("minute %s"), {Number(minute)});
  }
  const int m = static_cast<int>(minute);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", m / 60, m % 60);
  return text;
}

std::string UtcOffset(double minutes) {
  // NaN, fractions and offsets of 100 hours or more are shown as bare numbers. For the rest the
  // sign is split off first, because % of a negative number is negative in C++: -210 becomes 210
  // and prints as "-03:30".
  if (!(std::abs(minutes) < 100 * 60) || minutes != std::floor(minutes)) return Number(minutes);
  const int size = static_cast<int>(std::abs(minutes));
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', size / 60, size % 60);
  return text;
}

}  // namespace

// Channels count from 0 in the problem and from 1 in the text. A problem without a channel leaves
// the prefix empty, so cases that prepend it still read as whole sentences.
std::string ProblemText(const planning::PlanProblem& p) {
  const std::string channel =
      p.channel ? Format(Tr("channel %s: "), {std::to_string(*p.channel + 1)}) : "";
  const std::string value = Number(p.value);
  switch (p.field) {
    case PlanField::Year:
      return Format(Tr("the year lies between %s and %s (it is %s)"),
                    {Number(p.lowest), Number(p.highest), value});
    case PlanField::Latitude:
      return Format(Tr("the latitude lies between %s and %s degrees (it is %s)"),
                    {Number(p.lowest), Number(p.highest), value});
    case PlanField::Longitude:
      return Format(Tr("the longitude lies between %s and %s degrees (it is %s)"),
                    {Number(p.lowest), Number(p.highest), value});
    case PlanField::UtcOffset:
      return Format(Tr("the offset from UTC lies between %s and %s (it is %s)"),
                    {UtcOffset(p.lowest), UtcOffset(p.highest), UtcOffset(p.value)});
    case PlanField::OnOffset:
      // One figure stands for both directions, so the sentence holds only while the lowest limit
      // is the negative of the highest.
      return channel + Format(Tr("offsets lie within %s minutes of sunset (it is %s minutes)"),
                              {Number(p.highest), value});
    case PlanField::OffOffset:
      return channel + Format(Tr("offsets lie within %s minutes of sunrise (it is %s minutes)"),
                              {Number(p.highest), value});
    case PlanField::Depression:
      return channel + Format(Tr("the Sun's depression lies between %s and %s degrees (it is %s)"),
                              {Number(p.lowest), Number(p.highest), value});
    case PlanField::FixedOn:
      return channel + Format(Tr("fixed times lie between %s and %s (the switch-on is %s)"),
                              {Clock(p.lowest), Clock(p.highest), Clock(p.value)});
    case PlanField::FixedOff:
      return channel + Format(Tr("fixed times lie between %s and %s (the switch-off is %s)"),
                              {Clock(p.lowest), Clock(p.highest), Clock(p.value)});
    case PlanField::CutOffFrom:
      return channel + Format(Tr("the night cut-off lies between %s and %s (its start is %s)"),
                              {Clock(p.lowest), Clock(p.highest), Clock(p.value)});
    case PlanField::CutOffTo:
      return channel + Format(Tr("the night cut-off lies between %s and %s (its end is %s)"),
                              {Clock(p.lowest), Clock(p.highest), Clock(p.value)});
    case PlanField::Load:
      return channel + Format(Tr("the load lies between %s and %s kW (it is %s)"),
                              {Number(p.lowest), Number(p.highest), value});
    case PlanField::ExceptionDates:
      return channel + Format(Tr("the exception from %s to %s ends before it begins"),
                              {planning::FormatDate(p.from), planning::FormatDate(p.to)});
    case PlanField::ZoneName:
      // Worded where the zones are: a name the database does not know, a
      // build without zones, or a places module that would not load.
      if (auto why = planning::ProblemInZone(planning::NamedZone(p.zoneName))) {
        return ZoneProblemText(p.zoneName, *why);
      }
      // Used when ProblemInZone reports nothing for this name, so that the problem still gets a
      // sentence.
      return Format(Tr("the time zone \"%s\" is not in the tz database"), {p.zoneName});
  }
  // The switch has no default, which lets a compiler warn about a field without a case; a value
  // that matches none ends here.
  return channel + Tr("a setting is out of range");
}

std::string ZoneProblemText(const std::string& name, const std::string& problem) {
  // N_ marks the text for the catalogue without translating it, so the comparison below is with
  // the English wording. The pattern must match the incoming message letter for letter; if the two
  // drift apart, the message is returned untranslated.
  constexpr const char* kUnknown = N_("the time zone \"%s\" is not in the tz database");
  if (problem == Format(kUnknown, {name})) return Format(Tr(kUnknown), {name});
  return problem;
}

namespace {

// Bare punctuation is the same in both languages and skips Tr. The results are set into the middle
// of SyntaxText's sentences, so they are phrases without a capital or full stop.
std::string ExpectedText(planning::SettingsSyntax::Expected expected) {
  using Expected = planning::SettingsSyntax::Expected;
  switch (expected) {
    case Expected::Nothing:
      return Tr("nothing more");
    case Expected::Settings:
      return "\"{\"";
    case Expected::Name:
      return Tr("a name in double quotes");
    case Expected::NameOrObjectEnd:
      return Tr("a name in double quotes or \"}\"");
    case Expected::Colon:
      return "\":\"";
    case Expected::Value:
      return Tr("a value");
    case Expected::ValueOrListEnd:
      return Tr("a value or \"]\"");
    case Expected::CommaOrObjectEnd:
      return Tr("\",\" or \"}\"");
    case Expected::CommaOrListEnd:
      return Tr("\",\" or \"]\"");
  }
  return Tr("something else");
}

}  // namespace

std::string SyntaxText(const planning::SettingsSyntax& syntax) {
  using Cause = planning::SettingsSyntax::Cause;
  // An empty file has no position to name, so this returns before `at` is built.
  if (syntax.cause == Cause::Empty) return Tr("the file is empty");
  const std::string at = Format(Tr("line %s, column %s: "),
                                {std::to_string(syntax.line), std::to_string(syntax.column)});
  // This cause also returns early: its sentence names the raw byte, so a byte of 207 shows as
  // "0xCF", and needs neither `found` nor `expected`.
  if (syntax.cause == Cause::NotUtf8) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", syntax.byte);
    return Format(Tr("not UTF-8 text: %sthe byte %s is not UTF-8; the file was saved in another "
                     "encoding (such as code page 1251): save it as UTF-8"),
                  {at, byte});
  }
  // A text in quotes shows as it stands, anything else in quotes.
  const std::string found =
      syntax.found.starts_with('"') ? syntax.found : "\"" + syntax.found + "\"";
  const std::string expected = ExpectedText(syntax.expected);
  std::string what;
  switch (syntax.cause) {
    case Cause::MissingComma:
      what = Format(Tr("a comma is missing before %s (expected %s)"), {found, expected});
      break;
    case Cause::MissingColon:
      what = Format(Tr("a colon is missing after the name, before %s"), {found});
      break;
    case Cause::TrailingComma:
      what = Tr("this comma is followed by no value; remove it");
      break;
    case Cause::UnclosedText:
      what = Format(Tr("the text %s has no closing quote on its line"), {syntax.found});
      break;
    case Cause::UnexpectedEnd:
      what = Format(Tr("the file ends where %s should follow"), {expected});
      break;
    case Cause::AfterEnd:
      what = Format(Tr("%s follows the end of the settings"), {found});
      break;
    default: {
      what = Format(Tr("%s stands where %s should"), {found, expected});
      // '\0' stands for no text found; it is not a letter, so no hint is added.
      const char first = syntax.found.empty() ? '\0' : syntax.found.front();
      // A bare word such as yes may be a text without its quotes, so the hint is added. The JSON
      // words true, false and null need no quotes, and numbers do not start with a letter. The
      // cast matters because isalpha is undefined for negative char values.
      if (std::isalpha(static_cast<unsigned char>(first)) && syntax.found != "true" &&
          syntax.found != "false" && syntax.found != "null") {
        what += Tr("; names and texts are written in double quotes");
      }
    }
  }
  return Format(Tr("not valid JSON: %s%s"), {at, what});
}

}  // namespace l5
