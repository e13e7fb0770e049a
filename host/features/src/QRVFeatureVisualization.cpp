/*
 * Sends model events for a feature's visualisation and manages callbacks on it and on other
 * objects. Callbacks go through the default callback manager of the object that emits the event:
 * the feature itself for AddCallback, the source for AddSubscription. Subscriptions are also
 * listed here, so they can be ended by source, event and client without the caller keeping an id.
 */
#include "QRVDictionary.h"
#include "QRVIVisualization.h"

void QRVFeatureVisualization::SetShowMode(int shown) {
  // Values are compared as they stand: repeating 1 sends nothing, but going from 1 to 2 does
  // notify.
  if (_shown == shown) return;
  _shown = shown;
  // The notification carries the reverse of the argument: 0 for shown, 1 for hidden.
  const QRVHandle<QRVModify> notification =
      QRVMake<QRVModify>(GetImpl(), &QRVIGraphicProperties::ClassId(), shown ? 0 : 1);
  Dispatch(notification.Get());
}

void QRVFeatureVisualization::Dispatch(QRVBaseUnknown* notification) {
  GetDefaultCallbackManager(GetImpl())->DispatchCallbacks(QRVModelEventName, notification);
}

QRVCallbackId QRVFeatureVisualization::AddCallback(QRVBaseUnknown* subscriber, const char* eventName,
                                                   QRVCallbackFunction callback, void* data) {
  return GetDefaultCallbackManager(GetImpl())->AddCallback(subscriber, GetImpl(), eventName,
                                                           std::move(callback), data);
}

HRESULT QRVFeatureVisualization::RemoveCallback(QRVBaseUnknown* subscriber, QRVCallbackId id) {
  return GetDefaultCallbackManager(GetImpl())->RemoveCallback(subscriber, GetImpl(), id);
}

QRVCallbackId QRVFeatureVisualization::AddSubscription(QRVBaseUnknown* source, const char* eventName,
                                                       const char* clientName, QRVCallbackFunction callback,
                                                       void* data) {
  if (!source || !eventName) return 0;
  const QRVCallbackId id =
      GetDefaultCallbackManager(source)->AddCallback(GetImpl(), source, eventName, std::move(callback), data);
  // A null client name is stored as empty, so a later removal with null or with an empty name
  // matches it.
  _subscriptions.push_back({source, eventName, clientName ? clientName : "", data, id});
  return id;
}

int QRVFeatureVisualization::RemoveSubscriptions(QRVBaseUnknown* source, const char* eventName,
                                                 const char* clientName, void* data) {
  if (!source || !eventName) return 0;
  const std::string client = clientName ? clientName : "";
  int ended = 0;
  // Source, event and client must all match, while data narrows the choice only when it is not
  // null. A match leaves the list even if its callback could not be removed, but only successful
  // removals are counted.
  std::erase_if(_subscriptions, [&](const Subscription& subscription) {
    if (subscription.source != source || subscription.eventName != eventName ||
        subscription.clientName != client || (data && subscription.data != data))
      return false;
    if (SUCCEEDED(GetDefaultCallbackManager(source)->RemoveCallback(GetImpl(), source, subscription.id)))
      ++ended;
    return true;
  });
  return ended;
}

namespace {

class MmrColorOnNodeServices : public virtual QRVIMmrColorOnNodeServices {
  QRV_CLASS(MmrColorOnNodeServices, QRVBaseUnknown)
 public:
  HRESULT UpdateColorOnNode(QRVBaseUnknown* node, unsigned char flag) override {
    const QRVIModelEvents_var events = node;
    if (!events) return E_FAIL;
    const QRVHandle<QRVModify> notification =
        QRVMake<QRVModify>(node, &QRVIMmrColorOnNodeServices::ClassId(), flag);
    events->Dispatch(notification.Get());
    return S_OK;
  }
};
QRV_CREATABLE(MmrColorOnNodeServices);

}  // namespace
