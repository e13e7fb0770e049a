// What every feature answers for display and notifications. The host draws nothing: it stores the
// state and lets a test observe notifications.
#pragma once

#include <string>
#include <vector>

#include "QRVEvents.h"
#include "QRVISpecObject.h"

// The show state is 1 for shown and 0 for hidden; notifications use the reverse.
enum QRVShowMode : int { QRVNoShow = 0, QRVShow = 1 };

class QRV_EXPORT QRVIGraphicProperties : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIGraphicProperties, QRVBaseUnknown)
 public:
  virtual int GetShowMode() = 0;
  // Hiding sets the state 0 and sends the notification value 1.
  virtual void SetShowMode(int shown) = 0;
};
QRV_HANDLE(QRVIGraphicProperties);

// The graphic properties that a feature gives for one of its curves; each is set or left alone.
class QRV_EXPORT QRVVisPropertiesValues {
 public:
  void SetLineType(int type) { _lineType = type; }
  void SetWidth(int width) { _width = width; }
  void SetColor(int red, int green, int blue) { _red = red, _green = green, _blue = blue; }
  void SetShow(int shown) { _show = shown; }
  int GetLineType() const { return _lineType; }
  int GetWidth() const { return _width; }
  void GetColor(int& red, int& green, int& blue) const { red = _red, green = _green, blue = _blue; }
  // -1 until set.
  int GetShow() const { return _show; }

 private:
  int _lineType = -1, _width = -1, _red = -1, _green = -1, _blue = -1, _show = -1;
};

// A notification only holds its arguments.
class QRV_EXPORT QRVModify : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVModify, QRVBaseUnknown)
 public:
  QRVModify(QRVBaseUnknown* object, const QRVInterfaceId* classId, int value)
      : _object(object), _classId(classId), _value(value) {}
  QRVBaseUnknown* GetObject() const { return _object.Get(); }
  const QRVInterfaceId* GetClassId() const { return _classId; }
  int GetValue() const { return _value; }

 private:
  QRVBaseUnknown_var _object;
  const QRVInterfaceId* _classId;
  int _value;
};

// Tells the listeners that an object's show attribute changed; like every notice it carries the reverse
// of the show state, 1 for hidden.
class QRV_EXPORT QRVModifyShowAttribut : public QRVModify {
  QRV_CLASS(QRVModifyShowAttribut, QRVModify)
 public:
  QRVModifyShowAttribut(QRVBaseUnknown* object, int showAttribute)
      : QRVModify(object, &QRVIGraphicProperties::ClassId(), showAttribute) {}
};

// Tells the listeners that the constraints of an object are gone.
class QRV_EXPORT QRVMuiRemoveConstraint : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVMuiRemoveConstraint, QRVBaseUnknown)
 public:
  explicit QRVMuiRemoveConstraint(QRVBaseUnknown* object) : _object(object) {}
  QRVBaseUnknown* GetObject() const { return _object.Get(); }

 private:
  QRVBaseUnknown_var _object;
};

// The dimensions shown on a feature and the provider that makes them, on the feature container.
class QRV_EXPORT QRVIDimProvider : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIDimProvider, QRVBaseUnknown)
};
QRV_HANDLE(QRVIDimProvider);

class QRV_EXPORT QRVIDimVisualization : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIDimVisualization, QRVBaseUnknown)
 public:
  // The feature's dimensions are made again by the provider from then on.
  virtual HRESULT SetDimProvider(QRVIDimProvider* provider) = 0;
};
QRV_HANDLE(QRVIDimVisualization);

inline constexpr const char* QRVModelEventName = "QRVModelEvent";

// Sends a notification to the feature's callback manager, under QRVModelEventName.
class QRV_EXPORT QRVIModelEvents : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIModelEvents, QRVBaseUnknown)
 public:
  virtual void Dispatch(QRVBaseUnknown* notification) = 0;
};
QRV_HANDLE(QRVIModelEvents);

class QRV_EXPORT QRVIRedrawEvent : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRedrawEvent, QRVBaseUnknown)
 public:
  virtual void Redraw(int = 0) = 0;
};
QRV_HANDLE(QRVIRedrawEvent);

class QRV_EXPORT QRVIMMNotifier : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMMNotifier, QRVBaseUnknown)
 public:
  virtual void Notify(QRVBaseUnknown* notification) = 0;
};
QRV_HANDLE(QRVIMMNotifier);

// Subscriptions to a feature's events by name.
class QRV_EXPORT QRVISpecEvents : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISpecEvents, QRVBaseUnknown)
 public:
  virtual QRVCallbackId AddCallback(QRVBaseUnknown* subscriber, const char* eventName,
                                    QRVCallbackFunction callback, void* data = nullptr) = 0;
  virtual HRESULT RemoveCallback(QRVBaseUnknown* subscriber, QRVCallbackId id) = 0;
  // The feature subscribes to an event of another object under a client name.
  virtual QRVCallbackId AddSubscription(QRVBaseUnknown* source, const char* eventName, const char* clientName,
                                        QRVCallbackFunction callback, void* data = nullptr) = 0;
  // Ends the feature's subscriptions to that event of the source made under the client name, and only
  // those made with the data when data is given; the number ended.
  virtual int RemoveSubscriptions(QRVBaseUnknown* source, const char* eventName, const char* clientName,
                                  void* data = nullptr) = 0;
};
QRV_HANDLE(QRVISpecEvents);

// The defaults that every feature has.
class QRV_EXPORT QRVFeatureVisualization : public virtual QRVIGraphicProperties,
                                           public virtual QRVIModelEvents,
                                           public virtual QRVIRedrawEvent,
                                           public virtual QRVIMMNotifier,
                                           public virtual QRVISpecEvents {
 public:
  int GetShowMode() override { return _shown; }
  void SetShowMode(int shown) override;
  void Dispatch(QRVBaseUnknown* notification) override;
  void Redraw(int = 0) override {}
  void Notify(QRVBaseUnknown* notification) override { Dispatch(notification); }
  QRVCallbackId AddCallback(QRVBaseUnknown* subscriber, const char* eventName, QRVCallbackFunction callback,
                            void* data = nullptr) override;
  HRESULT RemoveCallback(QRVBaseUnknown* subscriber, QRVCallbackId id) override;
  QRVCallbackId AddSubscription(QRVBaseUnknown* source, const char* eventName, const char* clientName,
                                QRVCallbackFunction callback, void* data = nullptr) override;
  int RemoveSubscriptions(QRVBaseUnknown* source, const char* eventName, const char* clientName,
                          void* data = nullptr) override;

 private:
  struct Subscription {
    QRVBaseUnknown* source;
    std::string eventName;
    std::string clientName;
    void* data;
    QRVCallbackId id;
  };
  int _shown = 1;
  std::vector<Subscription> _subscriptions;
};

// Refreshes the colour of a node of the feature tree. Made by QRVInstantiateComponent under the name
// "MmrColorOnNodeServices".
class QRV_EXPORT QRVIMmrColorOnNodeServices : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmrColorOnNodeServices, QRVBaseUnknown)
 public:
  // Sends the node a QRVModify of this interface with the flag as its value; E_FAIL for a node that
  // takes no notification.
  virtual HRESULT UpdateColorOnNode(QRVBaseUnknown* node, unsigned char flag) = 0;
};
QRV_HANDLE(QRVIMmrColorOnNodeServices);
