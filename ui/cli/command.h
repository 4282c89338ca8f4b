// SPDX-License-Identifier: MIT
// kessor-calc as a whole, short of writing its answer: from the arguments
// to what it prints and its exit code.
#pragma once

#include <span>
#include <string_view>

#include "ui/cli/reply.h"

namespace kessor::cli {

// The arguments without the program's name. A usage error answers its
// reason and the usage line on standard error and exits 2; --help answers
// the help on standard output. With --batch the rows are read from standard
// input and their answers written to standard output as they are made; the
// reply then holds the exit code alone.
Reply RunCommand(std::span<const std::string_view> arguments);

}  // namespace kessor::cli
