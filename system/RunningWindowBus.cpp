/*
 * Calls a method of the running window over the session bus and sorts the reply into no window,
 * taken or failed. SendToRunningWindow maps each request kind onto one method and its arguments.
 */
#include "system/RunningWindowBus.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace quillmoor {
namespace {

// What the bus answers when nobody has the name.
bool NobodyHasTheName(const QDBusMessage& reply) {
  // Either error means no process owns the name, which counts as no window rather than a failure.
  return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

}  // namespace

WindowCallResult CallRunningWindow(const char* method, const QVariantList& arguments, int timeoutMs) {
  WindowCallResult result;
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The result starts as NoWindow, so a missing session bus returns it unchanged.
  if (!bus.isConnected()) return result;
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(window_bus::kService),
                                                     QString::fromLatin1(window_bus::kObjectPath),
                                                     QString::fromLatin1(window_bus::kInterface),
                                                     QString::fromLatin1(method));
  call.setArguments(arguments);
  // The window is started by people, never by the bus.
  call.setAutoStartService(false);
  // QDBus::Block waits for the reply without running the event loop, for at most timeoutMs.
  const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage && NobodyHasTheName(reply)) return result;
  if (reply.type() != QDBusMessage::ReplyMessage) {
    result.outcome = WindowCallResult::Outcome::Failed;
    // Falls back to the error name when the window sent no message text.
    result.error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return result;
  }
  result.outcome = WindowCallResult::Outcome::Taken;
  const QVariantList answer = reply.arguments();
  // A reply without values, as Raise gives, counts as accepted; otherwise the first value is read
  // as a bool.
  result.accepted = answer.isEmpty() || answer.first().toBool();
  return result;
}

WindowCallResult SendToRunningWindow(const OpenRequest& request) {
  switch (request.kind) {
    case OpenRequest::Kind::Atlas:
      return CallRunningWindow(window_bus::kOpenAtlas, {request.target, request.page});
    case OpenRequest::Kind::File:
      return CallRunningWindow(window_bus::kOpenFile, {request.target, request.page});
    case OpenRequest::Kind::Search:
      return CallRunningWindow(window_bus::kSearch, {request.target});
    // A request of no kind only brings the window forward.
    case OpenRequest::Kind::None:
      break;
  }
  return CallRunningWindow(window_bus::kRaise, {});
}

}  // namespace quillmoor
