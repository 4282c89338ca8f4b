// Keeping the window responsive while a field holds a huge text.
#pragma once

#include <QList>

class QLineEdit;

namespace kessor {

// Qt's line edit measures its whole text each time it paints: a field holding
// megabytes takes a second or more per paint, and its blinking caret would
// keep the window painting it without pause. While any of `fields` holds
// more than HugeTextLength characters, the caret of every field stays on
// without blinking; the blinking comes back when all are shorter again.
inline constexpr qsizetype HugeTextLength = 200'000;
void SteadyCaretWhileHuge(const QList<QLineEdit*>& fields);

}  // namespace kessor
