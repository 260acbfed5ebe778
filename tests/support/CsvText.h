// The results' CSV as text: one row's fields by kind and ID.
#pragma once

#include <string>
#include <vector>

namespace Titrelle::Testing {

// The fields of the CSV row of Kind and Id (no quoted commas in these rows);
// empty when there is none.
inline std::vector<std::string> CsvFields(const std::string& Csv, const std::string& Kind, const std::string& Id)
{
  const std::size_t At = Csv.find("\n" + Kind + "," + Id + ",");
  if (At == std::string::npos)
    return {};
  const std::string Line = Csv.substr(At + 1, Csv.find('\n', At + 1) - At - 1);
  std::vector<std::string> Fields;
  std::size_t P = 0;
  for (;;) {
    const std::size_t Q = Line.find(',', P);
    Fields.push_back(Line.substr(P, Q == std::string::npos ? std::string::npos : Q - P));
    if (Q == std::string::npos)
      break;
    P = Q + 1;
  }
  return Fields;
}

}  // namespace Titrelle::Testing
