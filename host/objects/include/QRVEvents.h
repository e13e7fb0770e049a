// Events: a subscriber asks a source's callback manager to call it when an event of a name is
// dispatched. A subscription holds no reference on either party and ends when either is destroyed.
#pragma once

#include <concepts>
#include <functional>

#include "QRVBaseUnknown.h"

using QRVCallbackId = unsigned long;

// What a callback is told.
struct QRVCallbackInfo {
  const char* eventName;
  QRVBaseUnknown* source;
  QRVBaseUnknown* event;
  void* eventData;       // given to the dispatch
  void* subscriberData;  // given with the subscription
  QRVCallbackId id;
};
using QRVCallbackFunction = std::function<void(const QRVCallbackInfo&)>;

class QRV_EXPORT QRVCallbackManager : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVCallbackManager, QRVBaseUnknown)
 public:
  QRVCallbackManager() = default;
  ~QRVCallbackManager() override;

  // A non-zero identifier for RemoveCallback.
  QRVCallbackId AddCallback(QRVBaseUnknown* subscriber, QRVBaseUnknown* source, const char* eventName,
                            QRVCallbackFunction callback, void* data = nullptr);
  // The same with a method of the subscriber.
  template <std::derived_from<QRVBaseUnknown> S>
  QRVCallbackId AddCallback(S* subscriber, QRVBaseUnknown* source, const char* eventName,
                            void (S::*method)(const QRVCallbackInfo&), void* data = nullptr) {
    return AddCallback(
        static_cast<QRVBaseUnknown*>(subscriber), source, eventName,
        [subscriber, method](const QRVCallbackInfo& info) { (subscriber->*method)(info); }, data);
  }
  // Fails when no such subscription of that subscriber and source exists.
  HRESULT RemoveCallback(QRVBaseUnknown* subscriber, QRVBaseUnknown* source, QRVCallbackId id);

  // Calls at once, in the order of subscription, every subscription to the event. Subscriptions made
  // by a callback wait for the next dispatch; those it removes are not called.
  void DispatchCallbacks(const char* eventName, QRVBaseUnknown* event = nullptr, void* data = nullptr);
  int GetCallbackCount() const;
};
QRV_HANDLE(QRVCallbackManager);

// The object's own manager, made on first use and lent; it lives as long as the object.
QRV_EXPORT QRVCallbackManager* GetDefaultCallbackManager(QRVBaseUnknown* object);

// The base of the event objects that a source dispatches.
class QRV_EXPORT QRVNotification : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVNotification, QRVBaseUnknown)
 public:
  QRVNotification() = default;
};
QRV_HANDLE(QRVNotification);
