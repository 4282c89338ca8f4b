#include "ui/qt/application.h"

#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleHints>
#include <clocale>
#include <exception>
#include <memory>

#include "calculation/floating_point_mode.h"
#include "ui/common/application_title.h"
#include "ui/qt/Kessor_1.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/decimal_mark.h"
#include "ui/qt/error_report.h"
#include "ui/qt/resource_image.h"

namespace kessor {
namespace {

// The argument list the toolkit is given; it must outlive the application.
int argumentCount = 1;
char* programArguments[2] = {nullptr, nullptr};

// Prepares what the toolkit reads when the application object is created,
// and gives the argument count to pass to it.
int& PrepareToolkit(const char* programName) {
  static QByteArray name;
  name = programName != nullptr ? QByteArray(programName) : QByteArray("Kessor1");
  programArguments[0] = name.data();
  argumentCount = 1;
  // Pixels are the screen's pixels: the window does its own fitting to the
  // screen's resolution.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  return argumentCount;
}

}  // namespace

QString ApplicationTitleFrom(const QString& programFile) {
  const auto toLower = [](std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdU16String();
  };
  return QString::fromStdU16String(ApplicationTitleFrom(programFile.toStdU16String(), PathStyle::Posix, toLower));
}

TApplication::TApplication(const char* programName) : QApplication(PrepareToolkit(programName), programArguments) {
  // The toolkit took the user's locale for everything, numbers included;
  // numbers are the calculation's own business, and the "C" rules keep any
  // other conversion in the process the same in every locale.
  std::setlocale(LC_NUMERIC, "C");

  title_ = ApplicationTitleFrom(applicationFilePath());
  setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  setWindowIcon(QIcon(ResourcePixmap(QStringLiteral(":/icons/kessor1.png"), "png")));

  InstallAccessibility();
  connect(this, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
    if (now == nullptr) return;
    if (auto* form = qobject_cast<TForm1*>(now->window()); form != nullptr && form->widget() != nullptr &&
                                                           form->widget()->isAncestorOf(now))
      form->ScrollInView(now);
  });
}

void TApplication::SteadyCaretWhileHuge(const QList<QLineEdit*>& fields) {
  struct State {
    QList<QPointer<QLineEdit>> Fields;
    int FlashTime = QGuiApplication::styleHints()->cursorFlashTime();
    bool Steady = false;
  };
  auto state = std::make_shared<State>();
  for (QLineEdit* field : fields) state->Fields.append(field);

  const auto update = [state] {
    bool huge = false;
    for (const QPointer<QLineEdit>& field : state->Fields)
      huge = huge || (field && field->text().size() > kHugeTextLength);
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

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportCurrentFailure();
  }
  return true;
}

void TApplication::RunHandler(const std::function<void()>& handler) {
  auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
  if (application == nullptr) return handler();
  try {
    handler();
  } catch (...) {
    application->ReportCurrentFailure();
  }
}

void TApplication::ReportCurrentFailure() {
  QString message;
  try {
    throw;
  } catch (const ECalcFailure& failure) {
    message = QString::fromStdString(failure.Failure().Message);
  } catch (const std::exception& failure) {
    message = QString::fromLocal8Bit(failure.what());
  }
  // Nothing of a failed floating-point step carries over to the next one.
  SetFloatingPointMode();
  ShowException(message, title_);
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalMark(PosixDecimalSymbol());
  return QApplication::event(event);
}

}  // namespace kessor
