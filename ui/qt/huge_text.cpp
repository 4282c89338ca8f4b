/*
 * Each text change rechecks all the fields through one shared State, and the application-wide
 * caret flash time is touched only when the answer flips.
 */
#include "ui/qt/huge_text.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyleHints>
#include <memory>

namespace kessor {

void SteadyCaretWhileHuge(const QList<QLineEdit*>& fields) {
  struct State {
    QList<QPointer<QLineEdit>> Fields;
    // Taken before update can set it to 0, so this is the value given back later.
    int FlashTime = QGuiApplication::styleHints()->cursorFlashTime();
    bool Steady = false;
  };
  auto state = std::make_shared<State>();
  for (QLineEdit* field : fields) state->Fields.append(field);

  const auto update = [state] {
    bool huge = false;
    // A destroyed field's QPointer is null, so it counts as holding no huge text.
    for (const QPointer<QLineEdit>& field : state->Fields) huge = huge || (field && field->text().size() > HugeTextLength);
    if (huge == state->Steady) return;
    state->Steady = huge;
    QGuiApplication::styleHints()->setCursorFlashTime(huge ? 0 : state->FlashTime);
  };
  for (QLineEdit* field : fields) {
    QObject::connect(field, &QLineEdit::textChanged, field, update);
    // A window closed while a field held a huge text gives the blinking back.
    QObject::connect(field, &QObject::destroyed, [state] {
      if (state->Steady) QGuiApplication::styleHints()->setCursorFlashTime(state->FlashTime);
      state->Steady = false;
    });
  }
}

}  // namespace kessor
