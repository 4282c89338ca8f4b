#include "ui/qt/session_bus.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <thread>

namespace kessor {
namespace {

std::thread connecting;
bool started = false;

}  // namespace

void StartSessionBusConnection() {
  if (started || QGuiApplication::platformName() != QLatin1StringView("xcb")) return;
  started = true;
  // The toolkit keeps the session connection for the whole process; the one
  // made here is the one its accessibility gets.
  connecting = std::thread([] { (void)QDBusConnection::sessionBus().isConnected(); });
}

void AwaitSessionBusConnection() {
  if (connecting.joinable()) connecting.join();
}

}  // namespace kessor
