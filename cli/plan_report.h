// What `l5s show` prints about a checked timer plan file.
#pragma once

#include "conversion/plan_file_decoder.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace l5 {

/// Days as ranges: {0, 2, 3, 4, 9} reads "0, 2-4, 9".
std::string DayRanges(const std::vector<std::uint16_t>& days);

/// A switch word's time of day, "HH:MM:SS".
std::string WordTime(std::uint16_t word);

/// The flash file path, then each day list with its offset, the days that
/// use it and its switch words, then the days without points.
void PrintPlanReport(const TPlanFileContents& plan, std::ostream& out);

/// The same as one JSON object, for scripts.
void PrintPlanJson(const TPlanFileContents& plan, std::ostream& out);

}  // namespace l5
