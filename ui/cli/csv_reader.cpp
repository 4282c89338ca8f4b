// SPDX-License-Identifier: MIT
#include "ui/cli/csv_reader.h"

#include "ui/cli/utf8.h"

namespace kessor::cli {
namespace {

enum class State {
  FieldStart,   // nothing of the field read yet
  Unquoted,     // inside a field without quotes
  Quoted,       // inside quotes
  AfterQuote,   // a quote inside quotes: closes the field, or is the first of two
  SkipLine,     // a problem was found: the rest of the physical line is dropped
};

bool HasHighBit(std::string_view text) {
  unsigned char any = 0;
  for (const char c : text) any |= static_cast<unsigned char>(c);
  return (any & 0x80) != 0;
}

}  // namespace

bool CsvReader::Next(CsvRecord& record) {
  for (;;) {
    record.Line = Line_;
    record.Problem = RecordProblem::None;
    record.Text.clear();
    record.Ends.clear();
    State state = State::FieldStart;
    std::size_t size = 0;  // bytes of the record so far, with its line breaks (CR LF counted once)
    bool ended = false;    // the record ended at a line break (not at the end of the input)

    const auto problem = [&](RecordProblem kind) {
      record.Problem = kind;
      record.Text.clear();
      record.Ends.clear();
      state = State::SkipLine;
    };

    for (;;) {
      int c = Input_.Get();
      if (c == ByteInput::kEnd) break;
      if (++size > kMaxRowBytes && state != State::SkipLine) {
        problem(RecordProblem::TooLong);
      }
      // A CR directly before LF is part of the line break, outside quotes.
      if (c == '\r' && state != State::Quoted && state != State::SkipLine && Input_.Peek() == '\n') {
        c = Input_.Get();
      }
      if (c == '\n') {
        ++Line_;
        if (state == State::Quoted) {
          record.Text.push_back('\n');
          continue;
        }
        ended = true;
        break;
      }
      switch (state) {
        case State::FieldStart:
          if (c == '"') {
            state = State::Quoted;
          } else if (c == Separator_) {
            record.Ends.push_back(record.Text.size());
          } else {
            record.Text.push_back(static_cast<char>(c));
            state = State::Unquoted;
          }
          break;
        case State::Unquoted:
          if (c == Separator_) {
            record.Ends.push_back(record.Text.size());
            state = State::FieldStart;
          } else if (c == '"') {
            problem(RecordProblem::StrayQuote);
          } else {
            record.Text.push_back(static_cast<char>(c));
          }
          break;
        case State::Quoted:
          if (c == '"') {
            state = State::AfterQuote;
          } else {
            record.Text.push_back(static_cast<char>(c));
          }
          break;
        case State::AfterQuote:
          if (c == '"') {
            record.Text.push_back('"');
            state = State::Quoted;
          } else if (c == Separator_) {
            record.Ends.push_back(record.Text.size());
            state = State::FieldStart;
          } else {
            problem(RecordProblem::StrayQuote);
          }
          break;
        case State::SkipLine:
          break;
      }
    }

    if (!ended && size == 0) return false;  // the end of the input
    if (state == State::Quoted) problem(RecordProblem::UnclosedQuote);
    if (state == State::SkipLine) return true;
    // An empty line (a line break alone) is no record.
    if (ended && size == 1 && state == State::FieldStart && record.Ends.empty()) continue;
    record.Ends.push_back(record.Text.size());
    if (HasHighBit(record.Text) && !IsUtf8(record.Text)) {
      record.Problem = RecordProblem::NotUtf8;
      record.Text.clear();
      record.Ends.clear();
    }
    return true;
  }
}

}  // namespace kessor::cli
