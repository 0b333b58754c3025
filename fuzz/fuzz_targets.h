// What each fuzzer does with one input. The functions return false when an
// invariant breaks (the fuzzers then abort); errors a file may rightly
// cause are caught inside. The regression tests replay the corpora and every
// input that once broke something through the same functions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace l5::fuzz {

/// Bytes as a flash file, through a whole conversion into memory. A plan
/// that converts must decode again to the same switch words.
bool FlashFile(const std::uint8_t* data, std::size_t size);

/// Bytes as a timer plan file, header only, as Open reads it.
bool PlanHeader(const std::uint8_t* data, std::size_t size);

/// Bytes as a timer plan file, decoded and printed as `l5s show` does.
bool PlanShow(const std::uint8_t* data, std::size_t size);

/// Bytes through the Windows-1251 codec both ways: 1251 bytes must come
/// back from their UTF-8 form, and encodable UTF-8 from its 1251 form.
bool Cp1251(const std::uint8_t* data, std::size_t size);

/// Bytes as a plan settings file. Settings that read must write out and
/// read back the same, and be settings a plan can be made from.
bool Settings(const std::uint8_t* data, std::size_t size);

}  // namespace l5::fuzz
