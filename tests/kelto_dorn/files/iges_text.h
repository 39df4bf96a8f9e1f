#pragma once
// A small IGES file written from the format's fixed columns, for tests that
// want their entities beside their expectations: 80-column lines, each
// entity a directory entry of two D lines (8-column fields) and its P lines
// (data in columns 1-64, its directory pointer in 66-72).
#include <cstdio>
#include <string>
#include <vector>

namespace dorn::test {

struct IgesEntity {
  int type = 0;
  std::vector<std::string> params;  // the fields after the type, as written
  int matrix = 0;                   // 1-based entity number of its 124, 0 for none
};

inline std::string IgesLine(const std::string& body, char section, int sequence) {
  std::string line = body.substr(0, 72);
  line.resize(72, ' ');
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%7d", section, sequence);
  return line + tail + "\n";
}

inline std::string IgesField(int v) {
  char f[16];
  std::snprintf(f, sizeof f, "%8d", v);
  return f;
}

inline std::string IgesText(const std::vector<IgesEntity>& entities) {
  std::string d, p;
  int dLines = 0, pLines = 0;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const IgesEntity& e = entities[i];
    const int pointer = 2 * static_cast<int>(i) + 1;
    std::string body = std::to_string(e.type);
    for (const std::string& v : e.params) body += "," + v;
    body += ";";
    const int first = pLines + 1;
    int count = 0;
    while (!body.empty()) {
      std::string chunk = body.substr(0, 64);
      body.erase(0, chunk.size());
      chunk.resize(64, ' ');
      char tail[16];
      std::snprintf(tail, sizeof tail, " %7d", pointer);
      p += IgesLine(chunk + tail, 'P', ++pLines);
      ++count;
    }
    const int matrix = e.matrix != 0 ? 2 * e.matrix - 1 : 0;
    d += IgesLine(IgesField(e.type) + IgesField(first) + IgesField(0) + IgesField(1) + IgesField(0) + IgesField(0) +
                      IgesField(matrix) + IgesField(0) + "00000000",
                  'D', ++dLines);
    d += IgesLine(IgesField(e.type) + IgesField(0) + IgesField(0) + IgesField(count) + IgesField(0), 'D', ++dLines);
  }
  const std::string s = IgesLine("A test file", 'S', 1);
  const std::string g = IgesLine("1H,,1H;;", 'G', 1);
  char t[80];
  std::snprintf(t, sizeof t, "S%7dG%7dD%7dP%7d", 1, 1, dLines, pLines);
  return s + g + d + p + IgesLine(t, 'T', 1);
}

}  // namespace dorn::test
