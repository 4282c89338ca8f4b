// SPDX-License-Identifier: MIT
// kessor-calc --batch: the window's calculation on every row of a CSV table
// or of JSON Lines read from a stream, each answered in order as it is read,
// in memory that does not grow with the number of rows.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace kessor::cli {

struct BatchOptions {
  bool Json = false;        // JSON Lines instead of CSV
  std::string DecimalMark;  // as the window has it, one character's UTF-8 bytes
  char Separator = ',';     // between CSV fields
};

// The CSV separator: the one chosen, when it is one ASCII character other
// than a quote, CR or LF (nothing when it is not); when none is chosen, ";"
// where the decimal mark is a comma, as spreadsheets write CSV there, else ",".
std::optional<char> BatchSeparator(const std::optional<std::string>& chosen, const std::string& decimalMark);

// Reads rows from `input` to its end and writes an answer for each to
// `output`, messages to `errors`. A CSV table starts with a header naming its
// columns; among them od, id, length and dielectric, the texts of the
// window's four fields. Each answer repeats the row's fields, then gap,
// capacitance, failure (the error box's text) and line (where the row began).
// A JSON line is an object with those keys, answered with the same object
// and gap, capacitance, failure ({"kind":…,"message":…} or null) and line.
// A row that cannot be read or computed is answered in its place, and the
// rows after it are still read.
//
// Returns 0 when every row was computed, 1 when any failed, 2 for a header
// that cannot be used, 3 when the input could not be read or the output not
// written.
int RunBatch(const BatchOptions& options, int input, int output, std::FILE* errors);

}  // namespace kessor::cli
