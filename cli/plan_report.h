// What `l5s show` prints about a checked timer plan file.
#pragma once

#include "conversion/plan_file_decoder.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace l5 {

/// Days as ranges: {0, 2, 3, 4, 9} reads "0, 2-4, 9". With the plan's year,
/// each range carries its calendar days: "0-9 (2027-01-01..2027-01-10)".
std::string DayRanges(const std::vector<std::uint16_t>& days, std::optional<int> year = {});

/// A switch word's time of day, "HH:MM:SS".
std::string WordTime(std::uint16_t word);

/// The flash file path (made safe to print, see SafeText), then each day
/// list with its offset, the days that use it and its switch words, then the
/// days without points.
void PrintPlanReport(const TPlanFileContents& plan, std::ostream& out,
                     std::optional<int> year = {});

/// The same as one JSON object, for scripts: the path as it is, with JSON's
/// own escapes for control characters (C1 and DEL included), day ranges as {"first", "last",
/// "first_date", "last_date"} with the dates null without a year, switch words with their time and
/// channels by name. README shows the whole shape.
void PrintPlanJson(const TPlanFileContents& plan, std::ostream& out, std::optional<int> year = {});

}  // namespace l5
