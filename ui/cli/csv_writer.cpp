// SPDX-License-Identifier: MIT
#include "ui/cli/csv_writer.h"

namespace kessor::cli {

void AppendCsvField(std::string& out, std::string_view field, char separator) {
  bool quoted = false;
  for (const char c : field) {
    if (c == separator || c == '"' || c == '\n' || c == '\r') {
      quoted = true;
      break;
    }
  }
  if (!quoted) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace kessor::cli
