/*
 * Renders a decoded timer plan as translated text for a person or as JSON for scripts. Both
 * printers walk the plan's day lists and their switch words, then finish with the days whose table
 * entry names no list. Day numbers are folded into ranges by Runs, and DayRanges or JsonRuns adds
 * dates when the year is given. The text form makes the flash path printable; the JSON form keeps
 * its value and escapes the finished output.
 */
#include "cli/plan_report.h"

#include "cli/messages.h"
#include "cli/safe_text.h"
#include "conversion/plan_file.h"
#include "conversion/switch_word.h"
#include "planning/calendar.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace l5 {
namespace {

// Walks the table by index, so the days come out ascending and without repeats, as Runs needs
// them.
std::vector<std::uint16_t> EmptyDays(const TPlanFileContents& plan) {
  std::vector<std::uint16_t> days;
  for (std::size_t day = 0; day < kDaysInPlan; ++day) {
    if (plan.Table[day] == kNoList) days.push_back(static_cast<std::uint16_t>(day));
  }
  return days;
}

// Consecutive days as [first, last] pairs.
std::vector<std::pair<unsigned, unsigned>> Runs(const std::vector<std::uint16_t>& days) {
  std::vector<std::pair<unsigned, unsigned>> runs;
  for (const std::uint16_t day : days) {
    // Only a day exactly one above the last extends a run, so the input must be ascending without
    // repeats: {0, 2, 3, 4, 9} gives [0,0], [2,4], [9,9], but a second 4 would open a run [4,4] of
    // its own.
    if (!runs.empty() && runs.back().second + 1 == day) {
      runs.back().second = day;
    } else {
      runs.emplace_back(day, day);
    }
  }
  return runs;
}

std::string Date(int year, unsigned index) {
  return planning::FormatDate(planning::DateOfIndex(year, index));
}

// Day ranges with their dates, or null dates without a year: one shape
// either way, so that a script needs no second case.
nlohmann::ordered_json JsonRuns(const std::vector<std::uint16_t>& days, std::optional<int> year) {
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const auto& [first, last] : Runs(days)) {
    nlohmann::ordered_json run;
    run["first"] = first;
    run["last"] = last;
    // The explicit ordered_json gives the conditional one result type; nullptr converts to a JSON
    // null.
    run["first_date"] = year ? nlohmann::ordered_json(Date(*year, first)) : nullptr;
    run["last_date"] = year ? nlohmann::ordered_json(Date(*year, last)) : nullptr;
    runs.push_back(std::move(run));
  }
  return runs;
}

// JSON escapes only the C0 controls; DEL and the C1 controls (U+0080 to
// U+009F, which some terminals take as commands) go as \u escapes too. They
// can only be inside strings, so the text parses to the same values.
std::string TerminalSafeJson(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto c = static_cast<unsigned char>(json[i]);
    // The last byte is paired with 0, which lies outside 0x80 to 0x9F, so the test below never
    // reads past the end.
    const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0u;
    char escaped[8];
    if (c == 0x7F) {
      out += "\\u007f";
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      std::snprintf(escaped, sizeof escaped, "\\u%04x", next);
      out += escaped;
      ++i;
    } else {
      out += json[i];
    }
  }
  return out;
}

}  // namespace

std::string DayRanges(const std::vector<std::uint16_t>& days, std::optional<int> year) {
  std::string out;
  for (const auto& [first, last] : Runs(days)) {
    if (!out.empty()) out += ", ";
    out += std::to_string(first);
    // A run of one day shows a single number, and below it a single date.
    if (last != first) out += "-" + std::to_string(last);
    if (year) {
      out += " (" + Date(*year, first);
      if (last != first) out += ".." + Date(*year, last);
      out += ")";
    }
  }
  return out;
}

std::string WordTime(std::uint16_t word) {
  const unsigned seconds = WordSeconds(word);
  char text[16];
  // The operators work from left to right: 3725 seconds give 1, then 62 % 60 = 2, then 5, so
  // "01:02:05".
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

void PrintPlanReport(const TPlanFileContents& plan, std::ostream& out, std::optional<int> year) {
  out << Format(Tr("Flash file: %s"), {SafeText(plan.FlashPath)}) << "\n";
  // A translation of the two states keeps them one width, so that the
  // channels stand in columns.
  const std::string on = TrC("channel state", " on "), off = TrC("channel state", " off");
  for (const TDayList& list : plan.Lists) {
    const long words = static_cast<long>(list.Words.size());
    out << "\n"
        << Format(TrN("Day list at offset %s, %s switch word, days %s:",
                      "Day list at offset %s, %s switch words, days %s:", words),
                  {std::to_string(list.Offset), std::to_string(words), DayRanges(list.Days, year)})
        << "\n";
    for (const std::uint16_t word : list.Words) {
      std::string line = "  " + WordTime(word);
      for (int channel = 0; channel < kChannels; ++channel) {
        // Channels count from 0 in the word and from 1 in print; the JSON names follow the same
        // rule.
        line += "  ch" + std::to_string(channel + 1) + (WordChannelOn(word, channel) ? on : off);
      }
      while (line.back() == ' ') line.pop_back();
      out << line << "\n";
    }
  }
  const std::vector<std::uint16_t> empty = EmptyDays(plan);
  out << "\n"
      << Format(Tr("Days without switch points: %s"),
                {empty.empty() ? std::string(Tr("none")) : DayRanges(empty, year)})
      << "\n";
}

void PrintPlanJson(const TPlanFileContents& plan, std::ostream& out, std::optional<int> year) {
  nlohmann::ordered_json json;
  json["flash_path"] = plan.FlashPath;
  json["year"] = year ? nlohmann::ordered_json(*year) : nullptr;
  json["lists"] = nlohmann::ordered_json::array();
  for (const TDayList& list : plan.Lists) {
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (const std::uint16_t word : list.Words) {
      nlohmann::ordered_json channels;
      for (int channel = 0; channel < kChannels; ++channel) {
        channels["ch" + std::to_string(channel + 1)] = WordChannelOn(word, channel);
      }
      // In this list the inner pairs all start with a string, so nlohmann builds an object, not an
      // array.
      words.push_back({{"word", word},
                       {"time", WordTime(word)},
                       {"seconds", WordSeconds(word)},
                       {"channels", std::move(channels)}});
    }
    json["lists"].push_back({{"offset", list.Offset},
                             {"days", JsonRuns(list.Days, year)},
                             {"words", std::move(words)}});
  }
  json["empty_days"] = JsonRuns(EmptyDays(plan), year);
  // The whole object is turned into text before anything is written, so a failure in dump leaves
  // no partial JSON on the stream.
  out << TerminalSafeJson(json.dump(2)) << "\n";
}

}  // namespace l5
