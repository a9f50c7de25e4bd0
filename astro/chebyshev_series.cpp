// The Chebyshev series of the Sun, the Moon and the planets for 2000 to 2099: the table
// file's reader and checks, the evaluation, and the body loop that uses them.
//
// The table is written by tools/ephemeris/make_series.js (its opening comment gives the
// byte layout) and built into the engine (series_table_data.cpp).
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "astro/astronomy.h"
#include "astro/engine_internal.h"

// The bytes of astro/chebyshev_2000_2099.dat, placed by the assembler.
extern "C" const unsigned char moravel_series_table_begin[];
extern "C" const unsigned char moravel_series_table_end[];

namespace astro {
namespace {

constexpr char file_mark[8] = {'M', 'R', 'V', 'E', 'P', 'H', 'E', 'M'};
constexpr unsigned format_version = 1;
constexpr std::size_t header_size = 20;  // mark, version, body count, length, CRC-32
constexpr unsigned highest_degree = 63;  // more would be a damaged file, not a fit

// Reads the payload front to back; any read beyond its end marks the table damaged.
class ByteReader {
 public:
  ByteReader(std::span<const unsigned char> bytes, std::string_view file_name)
      : bytes_(bytes), file_name_(file_name) {}

  unsigned u8() {
    need(1);
    return bytes_[position_++];
  }
  unsigned u16() { return u8() | (u8() << 8); }
  std::uint32_t u32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(u8()) << (8 * i);
    return value;
  }
  double f64() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(u8()) << (8 * i);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // A zigzag LEB128 integer: 0, -1, 1, -2 ... as 0, 1, 2, 3 ...
  std::int64_t varint() {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 56) fail("a coefficient is too long");
      const unsigned byte = u8();
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (byte < 0x80) break;
    }
    return (value & 1) ? -static_cast<std::int64_t>(value >> 1) - 1
                       : static_cast<std::int64_t>(value >> 1);
  }
  bool at_end() const { return position_ == bytes_.size(); }

  [[noreturn]] void fail(const std::string& what) const { damaged(file_name_, what); }
  [[noreturn]] static void damaged(std::string_view file_name, const std::string& what) {
    throw SeriesTableError("The ephemeris table " + std::string(file_name) + " is damaged (" +
                           what + "): write it again with tools/ephemeris/make_series.js.");
  }

 private:
  void need(std::size_t count) const {
    if (bytes_.size() - position_ < count) fail("it ends early");
  }
  std::span<const unsigned char> bytes_;
  std::string_view file_name_;
  std::size_t position_ = 0;
};

// f(x) = sum c_k T_k(x) and its derivative df/dx, for x in [-1, 1], by the forward
// recurrences T_k = 2x T_(k-1) - T_(k-2) and T_k' = k U_(k-1).
struct ValueAndSlope {
  double value;
  double slope;
};
ValueAndSlope chebyshev(const double* c, int terms, double x) {
  double value = c[0];
  double slope = 0;
  double t_before = 1, t = x;  // T_(k-2), T_(k-1)
  double u_before = 0, u = 1;  // U_(k-3), U_(k-2)
  for (int k = 1; k < terms; ++k) {
    value += c[k] * t;
    slope += c[k] * k * u;
    const double t_next = 2 * x * t - t_before;
    const double u_next = 2 * x * u - u_before;
    t_before = t;
    t = t_next;
    u_before = u;
    u = u_next;
  }
  return {value, slope};
}

}  // namespace

Ephemeris ephemeris_for(const Date& date) {
  return date.year >= 2000 ? Ephemeris::series : Ephemeris::elements;
}

SeriesTable parse_series_table(std::span<const unsigned char> bytes, std::string_view file_name) {
  if (bytes.empty()) {
    throw SeriesTableError("The ephemeris table " + std::string(file_name) +
                           " is missing: write it with tools/ephemeris/make_series.js.");
  }
  ByteReader header(bytes.first(std::min(bytes.size(), header_size)), file_name);
  for (char c : file_mark) {
    if (header.u8() != static_cast<unsigned char>(c)) header.fail("it is not an ephemeris table");
  }
  const unsigned version = header.u16();
  if (version != format_version) {
    header.fail("format version " + std::to_string(version) + ", the engine reads version " +
                std::to_string(format_version));
  }
  const unsigned body_count = header.u16();
  const std::uint32_t length = header.u32();
  const std::uint32_t checksum = header.u32();
  const std::span<const unsigned char> payload = bytes.subspan(header_size);
  if (payload.size() != length) header.fail("its length is wrong");
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), payload.data(), static_cast<uInt>(payload.size()));
  if (crc != checksum) header.fail("its checksum does not match");

  SeriesTable table;
  ByteReader reader(payload, file_name);
  table.first_jd_ = reader.f64();
  table.last_jd_ = reader.f64();
  const double quantum = reader.f64();
  for (unsigned n = reader.u8(); n > 0; --n) table.provenance_ += static_cast<char>(reader.u8());
  if (!(table.last_jd_ > table.first_jd_) || !(quantum > 0)) reader.fail("its span is wrong");
  if (body_count != body::pluto) reader.fail("it does not hold bodies 1 to 10");
  for (unsigned i = 0; i < body_count; ++i) {
    const unsigned b = reader.u8();
    if (b < body::sun || b > body::pluto || !table.bodies_[b].segments.empty()) {
      reader.fail("it does not hold bodies 1 to 10");
    }
    SeriesTable::BodySeries& series = table.bodies_[b];
    const std::uint32_t count = reader.u32();
    if (count == 0 || count > payload.size()) reader.fail("a body has no segments");
    series.segment_days = (table.last_jd_ - table.first_jd_) / count;
    series.segments.reserve(count);
    for (std::uint32_t s = 0; s < count; ++s) {
      const unsigned longitude_degree = reader.u8();
      const unsigned latitude_degree = reader.u8();
      if (longitude_degree > highest_degree || latitude_degree > highest_degree) {
        reader.fail("a degree is too high");
      }
      series.segments.push_back({.offset = static_cast<std::uint32_t>(table.coefficients_.size()),
                                 .longitude_terms = static_cast<std::uint8_t>(longitude_degree + 1),
                                 .latitude_terms = static_cast<std::uint8_t>(latitude_degree + 1)});
      for (unsigned k = 0; k < longitude_degree + latitude_degree + 2; ++k) {
        table.coefficients_.push_back(static_cast<double>(reader.varint()) * quantum);
      }
    }
  }
  if (!reader.at_end()) reader.fail("it has bytes after the last body");
  return table;
}

SeriesPosition SeriesTable::position(int body, double jd_ut) const {
  const BodySeries& series = bodies_[body];
  const double days = jd_ut - first_jd_;
  const long last = static_cast<long>(series.segments.size()) - 1;
  const long index =
      std::clamp(static_cast<long>(std::floor(days / series.segment_days)), 0L, last);
  const Segment& segment = series.segments[index];
  // The segment's time as x in [-1, 1]; dx/dt = 2 / segment_days.
  const double x = 2 * (days - index * series.segment_days) / series.segment_days - 1;
  const double* c = coefficients_.data() + segment.offset;
  const ValueAndSlope longitude = chebyshev(c, segment.longitude_terms, x);
  const ValueAndSlope latitude = chebyshev(c + segment.longitude_terms, segment.latitude_terms, x);
  return {.longitude = reduce(longitude.value, 360),
          .latitude = latitude.value,
          .speed = longitude.slope * 2 / series.segment_days};
}

std::span<const unsigned char> built_in_series_table_bytes() {
  return {moravel_series_table_begin,
          static_cast<std::size_t>(moravel_series_table_end - moravel_series_table_begin)};
}

const SeriesTable& series_table() {
  static const SeriesTable table =
      parse_series_table(built_in_series_table_bytes(), series_table_file);
  return table;
}

BodyPositions compute_bodies_from_series(double jd_ut, double t, double t2) {
  const SeriesTable& table = series_table();
  BodyPositions result;
  for (int b = body::sun; b <= body::pluto; ++b) {
    const SeriesPosition p = table.position(b, jd_ut);
    float stored = static_cast<float>(p.longitude);
    if (stored == 360.0f) stored = 0;  // a longitude just below 360 rounds up in single
    // The Moon carries no retrograde sign.
    result.longitude[b] = b != body::moon && p.speed < 0 ? -stored : stored;
    result.latitude[b] = static_cast<float>(decimal_to_dms(p.latitude));
  }
  result.longitude[body::node] =
      static_cast<float>(reduce(mean_node_arcseconds(t, t2) / 3600, 360));
  return result;
}

}  // namespace astro
