#include "fuzz/fuzz_targets.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!l5::fuzz::Settings(data, size)) std::abort();
  return 0;
}
