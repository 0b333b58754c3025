#include "cli/plan_report.h"

#include "conversion/plan_file.h"
#include "conversion/switch_word.h"
#include "planning/calendar.h"

#include <cstdio>

namespace l5 {
namespace {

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
    if (!runs.empty() && runs.back().second + 1 == day) {
      runs.back().second = day;
    } else {
      runs.emplace_back(day, day);
    }
  }
  return runs;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string Date(int year, unsigned index) {
  return planning::FormatDate(planning::DateOfIndex(year, index));
}

std::string JsonRuns(const std::vector<std::uint16_t>& days, std::optional<int> year) {
  std::string out = "[";
  for (const auto& [first, last] : Runs(days)) {
    if (out.size() > 1) out += ", ";
    out += "[" + std::to_string(first) + ", " + std::to_string(last);
    if (year) out += ", \"" + Date(*year, first) + "\", \"" + Date(*year, last) + "\"";
    out += "]";
  }
  return out + "]";
}

}  // namespace

std::string DayRanges(const std::vector<std::uint16_t>& days, std::optional<int> year) {
  std::string out;
  for (const auto& [first, last] : Runs(days)) {
    if (!out.empty()) out += ", ";
    out += std::to_string(first);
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
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

void PrintPlanReport(const TPlanFileContents& plan, std::ostream& out, std::optional<int> year) {
  out << "Flash file: " << plan.FlashPath << "\n";
  for (const TDayList& list : plan.Lists) {
    out << "\nDay list at offset " << list.Offset << ", " << list.Words.size()
        << (list.Words.size() == 1 ? " switch word" : " switch words") << ", days "
        << DayRanges(list.Days, year) << ":\n";
    for (const std::uint16_t word : list.Words) {
      std::string line = "  " + WordTime(word);
      for (int channel = 0; channel < kChannels; ++channel) {
        line += "  ch" + std::to_string(channel + 1) + (WordChannelOn(word, channel) ? " on " : " off");
      }
      while (line.back() == ' ') line.pop_back();
      out << line << "\n";
    }
  }
  const std::vector<std::uint16_t> empty = EmptyDays(plan);
  out << "\nDays without switch points: " << (empty.empty() ? "none" : DayRanges(empty, year))
      << "\n";
}

void PrintPlanJson(const TPlanFileContents& plan, std::ostream& out, std::optional<int> year) {
  out << "{\n  \"flash_path\": " << JsonString(plan.FlashPath) << ",\n  \"lists\": [";
  for (std::size_t i = 0; i < plan.Lists.size(); ++i) {
    const TDayList& list = plan.Lists[i];
    out << (i ? "," : "") << "\n    {\"offset\": " << list.Offset
        << ", \"days\": " << JsonRuns(list.Days, year) << ", \"words\": [";
    for (std::size_t w = 0; w < list.Words.size(); ++w) {
      const std::uint16_t word = list.Words[w];
      out << (w ? ", " : "") << "\n      {\"word\": " << word << ", \"time\": \""
          << WordTime(word) << "\", \"seconds\": " << WordSeconds(word) << ", \"channels\": [";
      for (int channel = 0; channel < kChannels; ++channel) {
        out << (channel ? ", " : "") << (WordChannelOn(word, channel) ? "true" : "false");
      }
      out << "]}";
    }
    out << "]}";
  }
  out << "\n  ],\n  \"empty_days\": " << JsonRuns(EmptyDays(plan), year) << "\n}\n";
}

}  // namespace l5
