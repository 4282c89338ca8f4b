// SPDX-License-Identifier: MIT
// kessor-calc --batch: the window's calculation on every row of a CSV table
// or of JSON Lines read from a stream, each answered in order as it is read,
// in memory that does not grow with the number of rows.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "ui/cli/batch_row.h"

namespace kessor::cli {

struct BatchOptions {
  bool Json = false;     // JSON Lines instead of CSV
  char Separator = ',';  // between CSV fields
  BatchRequest Request;
};

// The CSV separator: the one chosen, when it is one ASCII character other
// than a quote, CR, LF or NUL (nothing when it is not); when none is chosen,
// ";" where the decimal mark is a comma, as spreadsheets write CSV there,
// else ",".
std::optional<char> BatchSeparator(const std::optional<std::string>& chosen, const std::string& decimalMark);

// Reads rows from the descriptor `input` to its end and writes an answer for
// each to `output`, messages to `errors`. A CSV table starts with a header
// naming its columns (batch_row.h says which it needs); each answer repeats
// the row's fields, then adds gap, capacitance, failure (the error box's
// text), warning and line (where the row began), with more for a unit, εr or
// a velocity factor and the line's values. A JSON line is an object with the
// same keys, answered by the same object with the same keys added, failure
// being {"kind":…,"message":…} or null. A row that cannot be read or
// computed is answered in its place, and the rows after it are still read.
// What has been answered is written before each wait for more input.
//
// Returns 0 when every row was computed, 1 when any failed, 2 for a header
// that cannot be used, 3 when the input could not be read or the output not
// written.
int RunBatch(const BatchOptions& options, int input, int output, std::FILE* errors);

}  // namespace kessor::cli
