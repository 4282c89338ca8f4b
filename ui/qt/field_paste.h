// SPDX-License-Identifier: MIT
// The fields' rules for pasted text in the Qt window (see
// ui/common/field_text.h): a paste takes its text up to the first line break
// or NUL, and a paste, a drop or a keystroke that would make a field's text
// longer than kFieldTextLimit is refused with the system's beep, leaving the
// field as it was. Typed text is otherwise unchanged.
#pragma once

#include <QList>

class QLineEdit;

namespace kessor {

// Applies the rules to every paste into `fields`: Ctrl+V and Shift+Insert,
// the context menu's Paste, the middle button's paste of the selection, and
// text dropped from elsewhere.
void KeepPasteRules(const QList<QLineEdit*>& fields);

}  // namespace kessor
