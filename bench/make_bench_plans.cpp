// Writes the benchmark plans as flash files: typical.bin, largest.bin and
// adversarial.bin in the folder given.
#include "bench/bench_plans.h"
#include "conversion/flash_file.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: make_bench_plans FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  l5::WriteFlashFile(folder + "/typical.bin", l5::bench::TypicalYear());
  l5::WriteFlashFile(folder + "/largest.bin", l5::bench::LargestYear());
  l5::WriteFlashFile(folder + "/adversarial.bin", l5::bench::AdversarialYear());
  return 0;
}
