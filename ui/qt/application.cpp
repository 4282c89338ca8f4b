#include "ui/qt/application.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QStyleFactory>
#include <clocale>
#include <exception>

#include "calculation/floating_point_mode.h"
#include "ui/qt/calc_failure_exception.h"
#include "ui/qt/decimal_mark.h"
#include "ui/qt/error_report.h"
#include "ui/qt/resource_image.h"
#include "ui/qt/session_bus.h"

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
  QString name = QFileInfo(programFile).fileName();
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

TApplication::TApplication(const char* programName) : QApplication(PrepareToolkit(programName), programArguments) {
  StartSessionBusConnection();
  // The toolkit took the user's locale for everything, numbers included;
  // numbers are the calculation's own business, and the "C" rules keep any
  // other conversion in the process the same in every locale.
  std::setlocale(LC_NUMERIC, "C");

  title_ = ApplicationTitleFrom(applicationFilePath());
  setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  setWindowIcon(QIcon(PicturePixmap(ProgramIcon)));
}

TApplication::~TApplication() { AwaitSessionBusConnection(); }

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
  if (event->type() == QEvent::LocaleChange) ReadDecimalMark();
  return QApplication::event(event);
}

}  // namespace kessor
