// SPDX-License-Identifier: MIT
// Calculate's click handler over a window of fields kept here: what it reads,
// what it writes in which order, and the failure that leaves it.
#include "ui/common/button1_click.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/common/calc_failure_exception.h"

namespace {

using kessor::Control;

// The fields as the window shows them at start: the inputs at their default
// texts, the results empty.
class Fields final : public kessor::TFormFields {
 public:
  Fields() {
    for (const Control& control : kessor::kControls)
      if (control.Kind == kessor::ControlKind::Edit) texts_[std::string(control.Name)] = control.Text;
  }
  std::string Text(const Control& field) const override { return texts_.at(std::string(field.Name)); }
  void SetText(const Control& field, std::string_view text) override {
    texts_[std::string(field.Name)] = std::string(text);
    written_.push_back(std::string(field.Name) + "=" + std::string(text));
  }
  void Put(const std::string& field, const std::string& text) { texts_[field] = text; }
  const std::vector<std::string>& Written() const { return written_; }

 private:
  std::map<std::string, std::string> texts_;
  std::vector<std::string> written_;
};

struct ClickCase {
  const char* Name;
  const char* Od;
  const char* Length;
  std::vector<std::string> Written;  // in order
  std::optional<kessor::FailureKind> Failure;
};

const ClickCase kClickCases[] = {
    {"BothResultsGapFirst", "12.7", "100", {"Edit6=2.286", "Edit5=163.677"}, std::nullopt},
    {"FailureAfterTheGapWritesTheGap", "12.7", "", {"Edit6=2.286"}, kessor::FailureKind::EConvertError},
    {"FailureAtOnceWritesNothing", "abc", "100", {}, kessor::FailureKind::EConvertError},
};

class Button1Click : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Button1Click, WritesWhatTheCalculationGaveThenLetsTheFailureGo) {
  const ClickCase& c = GetParam();
  Fields form;
  form.Put("Edit1", c.Od);
  form.Put("Edit3", c.Length);
  std::optional<kessor::FailureKind> failure;
  try {
    kessor::Button1Click(form);
  } catch (const kessor::ECalcFailure& left) {
    failure = left.Failure().Kind;
  }
  EXPECT_EQ(form.Written(), c.Written);
  EXPECT_EQ(failure, c.Failure);
  EXPECT_EQ(form.Text(*kessor::ControlNamed("Edit1")), c.Od);  // the inputs are never written
}

INSTANTIATE_TEST_SUITE_P(Cases, Button1Click, ::testing::ValuesIn(kClickCases),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
