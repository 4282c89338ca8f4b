// SPDX-License-Identifier: MIT
// Writes kessor-calc's answer to standard output and standard error.
#pragma once

#include "ui/cli/reply.h"

namespace kessor::cli {

// Writes both texts and returns the reply's exit code, or 3 with a message
// on standard error when standard output cannot take the text (a closed
// pipe, a full disk).
int WriteReply(const Reply& reply);

}  // namespace kessor::cli
