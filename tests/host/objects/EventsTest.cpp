/*
 * Checks how subscriptions to one source object are delivered, removed and ended. Each test
 * subscribes listeners through the source's callback manager and dispatches an event by name; the
 * listeners write what they hear into one shared log, whose order is then compared. The manager
 * holds no reference to a subscriber, so the later tests let listeners, and the source itself,
 * disappear before or during a dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVEvents.h"

namespace {

// Records what it hears, and may act on its manager while a dispatch runs.
class Listener : public virtual QRVBaseUnknown {
  QRV_CLASS(Listener, QRVBaseUnknown)
 public:
  explicit Listener(std::vector<std::string>* heard, std::string name)
      : _heard(heard), _name(std::move(name)) {}
  void Hear(const QRVCallbackInfo& info) {
    // The subscriber data is read as C text, so each subscription has to pass a string. The entry
    // is logged before the hook runs and may change the subscriptions.
    _heard->push_back(_name + ":" + info.eventName + ":" + static_cast<const char*>(info.subscriberData));
    if (onHear) onHear(info);
  }
  std::function<void(const QRVCallbackInfo&)> onHear;

 private:
  std::vector<std::string>* _heard;
  std::string _name;
};

class Events : public ::testing::Test {
 protected:
  QRVHandle<Listener> MakeListener(const char* name) { return QRVMake<Listener>(&_heard, name); }
  QRVCallbackId Subscribe(const QRVHandle<Listener>& listener, const char* event, const char* data) {
    // The manager takes the data as a non-const pointer; Hear only reads it, so passing string
    // literals this way does no harm.
    return _manager->AddCallback(listener.Get(), _source.Get(), event, &Listener::Hear,
                                 const_cast<char*>(data));
  }

  std::vector<std::string> _heard;
  // Members are initialised in order of declaration, so the source must come before the manager
  // that is looked up from it. The source has no log and must not be subscribed itself.
  QRVBaseUnknown_var _source = QRVMake<Listener>(nullptr, "source");
  QRVCallbackManager* _manager = GetDefaultCallbackManager(_source);
};

TEST_F(Events, ADispatchCallsTheSubscribersOfItsEventInOrderAndHoldsNoReference) {
  auto a = MakeListener("a"), b = MakeListener("b");
  const ULONG before = a->ReferenceCount();
  EXPECT_NE(Subscribe(a, "Modified", "1"), 0u);
  Subscribe(b, "Modified", "2");
  Subscribe(a, "Deleted", "3");
  // An unchanged count after two subscriptions shows that the manager does not keep `a` alive.
  EXPECT_EQ(a->ReferenceCount(), before);
  // Asking again for the same source gives the same manager, not a second one.
  EXPECT_EQ(GetDefaultCallbackManager(_source), _manager);

  _manager->DispatchCallbacks("Modified");
  EXPECT_EQ(_heard, (std::vector<std::string>{"a:Modified:1", "b:Modified:2"}));
}

TEST_F(Events, ACallbackMaySubscribeAndUnsubscribeWhileADispatchRuns) {
  auto a = MakeListener("a"), b = MakeListener("b"), c = MakeListener("c");
  Subscribe(a, "E", "1");
  const QRVCallbackId idB = Subscribe(b, "E", "2");
  // While the dispatch runs, `a` removes `b` and adds `c`. The removed `b` must not be called any
  // more, and `c` has to wait for the next dispatch.
  a->onHear = [&](const QRVCallbackInfo&) {
    EXPECT_EQ(_manager->RemoveCallback(b.Get(), _source.Get(), idB), S_OK);
    Subscribe(c, "E", "3");
    a->onHear = nullptr;
  };
  _manager->DispatchCallbacks("E");
  EXPECT_EQ(_heard, (std::vector<std::string>{"a:E:1"}));

  _heard.clear();
  _manager->DispatchCallbacks("E");
  EXPECT_EQ(_heard, (std::vector<std::string>{"a:E:1", "c:E:3"}));
}

TEST_F(Events, RemovingNeedsTheSubscriberAndSourceOfTheSubscription) {
  auto a = MakeListener("a"), b = MakeListener("b");
  const QRVCallbackId id = Subscribe(a, "E", "1");
  // The id alone is not enough: a wrong subscriber, then a wrong source, is refused, and the
  // subscription survives both attempts.
  EXPECT_TRUE(FAILED(_manager->RemoveCallback(b.Get(), _source.Get(), id)));
  EXPECT_TRUE(FAILED(_manager->RemoveCallback(a.Get(), a.Get(), id)));
  EXPECT_EQ(_manager->RemoveCallback(a.Get(), _source.Get(), id), S_OK);
  // The id is spent after the first removal, so a second one fails.
  EXPECT_TRUE(FAILED(_manager->RemoveCallback(a.Get(), _source.Get(), id)));
  _manager->DispatchCallbacks("E");
  EXPECT_TRUE(_heard.empty());
}

TEST_F(Events, ADestroyedSubscriberIsNoLongerCalled) {
  auto a = MakeListener("a"), b = MakeListener("b");
  Subscribe(a, "E", "1");
  Subscribe(b, "E", "2");
  // Drops the only reference to the listener; its subscription must vanish without a call to
  // RemoveCallback.
  a = nullptr;
  EXPECT_EQ(_manager->GetCallbackCount(), 1);
  _manager->DispatchCallbacks("E");
  EXPECT_EQ(_heard, (std::vector<std::string>{"b:E:2"}));
}

TEST_F(Events, ASubscriberDestroyedByAnEarlierCallbackIsSkipped) {
  auto a = MakeListener("a"), b = MakeListener("b");
  Subscribe(a, "E", "1");
  Subscribe(b, "E", "2");
  // Here `b` dies after the dispatch has started, so it must be skipped and not called through a
  // stale pointer.
  a->onHear = [&](const QRVCallbackInfo&) { b = nullptr; };
  _manager->DispatchCallbacks("E");
  EXPECT_EQ(_heard, (std::vector<std::string>{"a:E:1"}));
}

TEST_F(Events, TheSourcesEndEndsItsSubscriptionsEvenDuringADispatch) {
  auto a = MakeListener("a"), b = MakeListener("b");
  Subscribe(a, "E", "1");
  Subscribe(b, "E", "2");
  // Dropping the source inside a callback ends its subscriptions at once, so `b` hears nothing
  // although it was subscribed when the dispatch began.
  a->onHear = [&](const QRVCallbackInfo&) { _source = nullptr; };
  _manager->DispatchCallbacks("E");
  EXPECT_EQ(_heard, (std::vector<std::string>{"a:E:1"}));
  // Only the test's own handle is left, so the interrupted dispatch has not kept a reference to
  // `a`.
  EXPECT_EQ(a->ReferenceCount(), 1u);
}

}  // namespace
