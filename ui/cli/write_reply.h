// SPDX-License-Identifier: MIT
// Writes kessor-calc's answer to standard output and standard error.
#pragma once

#include "ui/cli/locale_encoding.h"
#include "ui/cli/reply.h"

namespace kessor::cli {

// How each stream is written: in the locale's encoding (JSON stays UTF-8, as
// JSON is), and escaped where it goes to a terminal.
struct StreamForm {
  bool Terminal = false;
  bool Json = false;  // standard output carries a JSON line
};

// The text as it goes to a stream of that form.
std::string ForStream(const std::string& text, const StreamForm& form, const LocaleEncoding& encoding);

// Writes both texts and returns the reply's exit code, or 3 with a message
// on standard error when standard output cannot take the text (a closed
// pipe, a full disk). The program ignores SIGPIPE so that a closed pipe is
// such a failure, not the end of the process.
int WriteReply(const Reply& reply, const LocaleEncoding& encoding);

}  // namespace kessor::cli
