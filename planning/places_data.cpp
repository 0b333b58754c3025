#include "planning/places_data.h"

#include "conversion/byte_io.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

namespace l5::planning {
namespace {

constexpr std::string_view kMagic = "L5PLACES";

void PutCount(std::vector<std::uint8_t>& out, std::size_t count) {
  if (count > std::numeric_limits<std::uint32_t>::max()) {
    throw PlacesDataError("the places data is too large to write");
  }
  PutU32(out, static_cast<std::uint32_t>(count));
}

void PutString(std::vector<std::uint8_t>& out, std::string_view text) {
  PutCount(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

void PutI64(std::vector<std::uint8_t>& out, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  PutU32(out, static_cast<std::uint32_t>(bits));
  PutU32(out, static_cast<std::uint32_t>(bits >> 32));
}

void PutDouble(std::vector<std::uint8_t>& out, double value) {
  PutI64(out, static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(value)));
}

// Reads one record after another; the first read that does not fit, or a
// value out of its range, throws naming what and where.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : in_(bytes, ByteOrder::Little) {}

  [[noreturn]] void Damaged(const std::string& what) const {
    throw PlacesDataError("the places data is damaged: " + what + " at byte " +
                          std::to_string(in_.Position()));
  }

  std::uint32_t U32(const char* what) {
    std::uint32_t value = 0;
    if (!in_.ReadU32(value)) Damaged(std::string(what) + " cut short");
    return value;
  }

  std::int64_t I64(const char* what) {
    const std::uint64_t low = U32(what);
    const std::uint64_t high = U32(what);
    return static_cast<std::int64_t>(low | high << 32);
  }

  double Double(const char* what) { return std::bit_cast<double>(I64(what)); }

  std::string String(const char* what) {
    const std::uint32_t size = U32(what);
    std::span<const std::uint8_t> bytes;
    if (!in_.ReadBytes(size, bytes)) Damaged(std::string(what) + " cut short");
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  // A count of records of at least `minimumSize` bytes each: one that could
  // not fit in what is left is damage, not a reason to reserve memory.
  std::uint32_t Count(const char* what, std::size_t minimumSize) {
    const std::uint32_t count = U32(what);
    if (count > in_.Remaining() / minimumSize) Damaged(std::string(what) + " too large");
    return count;
  }

  void Magic() {
    std::span<const std::uint8_t> bytes;
    if (!in_.ReadBytes(kMagic.size(), bytes) ||
        std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
      throw PlacesDataError("this is no places data file");
    }
  }

  void End() const {
    if (in_.Remaining() != 0) Damaged("bytes after the end");
  }

 private:
  ByteReader in_;
};

ZoneEntry ReadZone(Reader& in) {
  ZoneEntry zone;
  zone.name = in.String("a zone's name");
  zone.offsets = in.U32("a zone's offsets");
  return zone;
}

std::vector<ZoneOffset> ReadOffsets(Reader& in) {
  const std::uint32_t count = in.Count("a zone's offset count", 12);
  if (count == 0) in.Damaged("a zone without offsets");
  std::vector<ZoneOffset> offsets;
  offsets.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int64_t from = in.I64("a zone's change");
    const auto offset = static_cast<std::int32_t>(in.U32("a zone's offset"));
    if (!offsets.empty() && from <= offsets.back().utcSeconds) in.Damaged("changes out of order");
    offsets.push_back({from, offset});
  }
  return offsets;
}

Folding ReadFolding(Reader& in) {
  const std::uint32_t codePoint = in.U32("a folding");
  if (codePoint > 0x10FFFF) in.Damaged("a character beyond Unicode");
  return {static_cast<char32_t>(codePoint), in.String("a folding")};
}

TownRecord ReadTown(Reader& in) {
  TownRecord town;
  town.name = in.String("a town");
  town.region = in.String("a town");
  town.country = in.String("a town");
  town.russianName = in.String("a town");
  town.russianRegion = in.String("a town");
  town.russianCountry = in.String("a town");
  town.zone = in.String("a town");
  town.latitude = in.Double("a town");
  town.longitude = in.Double("a town");
  town.population = in.U32("a town");
  return town;
}

}  // namespace

std::vector<std::uint8_t> EncodePlacesData(const PlacesData& data) {
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  PutU32(out, kPlacesDataVersion);
  PutCount(out, data.zones.size());
  for (const ZoneEntry& zone : data.zones) {
    PutString(out, zone.name);
    PutU32(out, zone.offsets);
  }
  PutCount(out, data.offsetLists.size());
  for (const std::vector<ZoneOffset>& offsets : data.offsetLists) {
    PutCount(out, offsets.size());
    for (const ZoneOffset& offset : offsets) {
      PutI64(out, offset.utcSeconds);
      PutU32(out, static_cast<std::uint32_t>(offset.offsetSeconds));
    }
  }
  PutCount(out, data.foldings.size());
  for (const Folding& folding : data.foldings) {
    PutU32(out, folding.codePoint);
    PutString(out, folding.folded);
  }
  PutCount(out, data.towns.size());
  for (const TownRecord& town : data.towns) {
    for (const std::string* text : {&town.name, &town.region, &town.country, &town.russianName,
                                    &town.russianRegion, &town.russianCountry, &town.zone}) {
      PutString(out, *text);
    }
    PutDouble(out, town.latitude);
    PutDouble(out, town.longitude);
    PutU32(out, town.population);
  }
  return out;
}

PlacesData DecodePlacesData(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  in.Magic();
  if (const std::uint32_t version = in.U32("the version"); version != kPlacesDataVersion) {
    throw PlacesDataError("the places data is of version " + std::to_string(version) + ", not " +
                          std::to_string(kPlacesDataVersion));
  }
  PlacesData data;
  const std::uint32_t zones = in.Count("the zone count", 8);
  for (std::uint32_t i = 0; i < zones; ++i) data.zones.push_back(ReadZone(in));
  const std::uint32_t lists = in.Count("the offset list count", 16);
  for (std::uint32_t i = 0; i < lists; ++i) data.offsetLists.push_back(ReadOffsets(in));
  for (const ZoneEntry& zone : data.zones) {
    if (zone.offsets >= data.offsetLists.size()) {
      in.Damaged("the zone " + zone.name + " without its offsets");
    }
  }
  const std::uint32_t foldings = in.Count("the folding count", 8);
  for (std::uint32_t i = 0; i < foldings; ++i) data.foldings.push_back(ReadFolding(in));
  const std::uint32_t towns = in.Count("the town count", 48);
  for (std::uint32_t i = 0; i < towns; ++i) data.towns.push_back(ReadTown(in));
  in.End();
  return data;
}

}  // namespace l5::planning
