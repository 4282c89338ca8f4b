// SPDX-License-Identifier: MIT
// Writes CSV fields (RFC 4180): a field that holds the separator, a quote or
// a line break is put between quotes, its quotes doubled.
#pragma once

#include <string>
#include <string_view>

namespace kessor::cli {

// Appends `field` to `out` as one CSV field, without a separator.
void AppendCsvField(std::string& out, std::string_view field, char separator);

}  // namespace kessor::cli
