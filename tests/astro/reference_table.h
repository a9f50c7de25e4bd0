// Reads the reference tables that the astronomy engine is measured against (comma
// separated, one header line naming the columns), and keeps error statistics. Shared
// by the reference tests and tools/ephemeris/series_accuracy.cpp.
#pragma once

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace reference {

using Row = std::map<std::string, std::string>;

inline std::vector<Row> read_table(const std::string& path) {
  std::ifstream file(path);
  std::vector<Row> rows;
  std::string line;
  std::vector<std::string> names;
  auto split = [](const std::string& text) {
    std::vector<std::string> fields;
    std::stringstream stream(text);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    return fields;
  };
  if (std::getline(file, line)) names = split(line);
  while (std::getline(file, line)) {
    const std::vector<std::string> fields = split(line);
    Row row;
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

inline double number(const Row& row, const std::string& name) {
  return std::stod(row.at(name));
}

// Difference of two longitudes in arcminutes, across 0/360.
inline double longitude_error(double value, double reference) {
  double difference = std::fmod(std::fabs(value - reference), 360.0);
  if (difference > 180) difference = 360 - difference;
  return difference * 60;
}

// Running mean and maximum of one error, with the row of the maximum.
struct ErrorStats {
  std::string name;
  double tolerance_arcmin;
  double sum = 0;
  double max = 0;
  std::string worst_row = {};
  int count = 0;
  void add(double error, const std::string& row) {
    sum += error;
    ++count;
    if (error > max) {
      max = error;
      worst_row = row;
    }
  }
  double mean() const { return count ? sum / count : 0.0; }
  void print() const {
    std::printf("  %-12s mean %7.4f'  max %7.4f'  (tolerance %6.2f')\n", name.c_str(), mean(), max,
                tolerance_arcmin);
  }
};

}  // namespace reference
