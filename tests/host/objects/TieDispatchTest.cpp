// The dispatch operations of automation objects: type information, identifiers of names and calls by
// identifier, through the tie dispatch services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVBaseDispatch.h"
#include "QRVError.h"

namespace {

// The interface through which the operations are exposed. Each returns an HRESULT, and a result
// travels through a reference parameter.
class QRVIATestCounter : public virtual QRVBaseDispatch {
  QRV_INTERFACE(QRVIATestCounter, QRVBaseDispatch)
 public:
  virtual HRESULT get_Count(int& value) = 0;
  virtual HRESULT put_Count(int value) = 0;
  virtual HRESULT Reset() = 0;
};

// A small object with one number as its state, enough to show by its value whether a call has run.
class TestCounter : public virtual QRVIATestCounter {
  QRV_CLASS(TestCounter, QRVBaseUnknown)
 public:
  TestCounter() {
    // Identifiers follow the order of first exposure, starting at 1: get_Count is 1, put_Count 2
    // and Reset 3. The tests below use these numbers, so the order must not change.
    Expose("get_Count", &QRVIATestCounter::get_Count);
    Expose("put_Count", &QRVIATestCounter::put_Count);
    Expose("Reset", &QRVIATestCounter::Reset);
    // Exposed again: the operation is replaced, its identifier kept.
    Expose("get_Count", &QRVIATestCounter::get_Count);
  }
  HRESULT get_Count(int& value) override {
    value = _count;
    return S_OK;
  }
  HRESULT put_Count(int value) override {
    _count = value;
    return S_OK;
  }
  HRESULT Reset() override {
    _count = 0;
    return S_OK;
  }

 private:
  int _count = 0;
};

// Gives the key of the error recorded for a code; the fallback keeps the string comparisons from
// receiving null.
const char* KeyOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

TEST(TieDispatch, TheTypeInformationNamesTheTypeAndListsTheOperationsByIdentifier) {
  auto counter = QRVMake<TestCounter>();
  // Starts at a wrong value to show that the call really writes it.
  unsigned count = 7;
  ASSERT_EQ(counter->GetTypeInfoCount(count), S_OK);
  EXPECT_EQ(count, 1u);
  QRVDispatchTypeInfo info;
  ASSERT_EQ(counter->GetTypeInfo(0, info), S_OK);
  EXPECT_EQ(info.name, "TestCounter");
  // Three members although Expose ran four times, since the repeated name adds none.
  ASSERT_EQ(info.members.size(), 3u);
  const std::pair<const char*, int> expected[] = {{"get_Count", 1}, {"put_Count", 1}, {"Reset", 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(info.members[i].name, expected[i].first);
    EXPECT_EQ(info.members[i].id, QRVDispId(i + 1));
    EXPECT_EQ(info.members[i].parameterCount, expected[i].second);
  }
  // With a count of 1, index 0 is the only valid one.
  EXPECT_EQ(counter->GetTypeInfo(1, info), E_INVALIDARG);
}

TEST(TieDispatch, NamesGetTheirIdentifiersAndAnUnknownNameFailsTheCall) {
  auto counter = QRVMake<TestCounter>();
  std::vector<QRVDispId> ids;
  ASSERT_EQ(counter->GetIDsOfNames({"Reset", "put_Count"}, ids), S_OK);
  EXPECT_EQ(ids, (std::vector<QRVDispId>{3, 2}));
  // The call fails as a whole but still fills one entry per name in the order asked, so a caller
  // can see which name was unknown.
  const HRESULT code = counter->GetIDsOfNames({"put_Count", "Explode", "get_Count"}, ids);
  EXPECT_LT(code, 0);
  EXPECT_STREQ(KeyOf(code), "QRVSystemError_ERR_0300");
  EXPECT_EQ(ids, (std::vector<QRVDispId>{2, QRVDispIdUnknown, 1}));
}

TEST(TieDispatch, ACallByIdentifierIsCheckedAsACallByName) {
  auto counter = QRVMake<TestCounter>();
  QRVDispatchArguments five{5};
  ASSERT_EQ(counter->Invoke(QRVDispId(2), five), S_OK);
  // An output parameter needs an argument in its place too; the empty value holds an int after the
  // call.
  QRVDispatchArguments read{QRVDispatchValue{}};
  ASSERT_EQ(counter->Invoke(QRVDispId(1), read), S_OK);
  EXPECT_EQ(std::get<int>(read[0]), 5);

  struct Case {
    QRVDispId id;
    QRVDispatchArguments arguments;
    const char* key;
  };
  // Valid identifiers are 1 to 3, so 0, 4 and -3 are refused. Reset takes no argument, and
  // put_Count does not convert a short to int.
  for (Case& c : std::vector<Case>{{0, {}, "QRVSystemError_ERR_0305"},
                                   {4, {}, "QRVSystemError_ERR_0305"},
                                   {-3, {}, "QRVSystemError_ERR_0305"},
                                   {3, {1}, "QRVSystemError_ERR_0301"},
                                   {2, {short(1)}, "QRVSystemError_ERR_0302"}}) {
    const HRESULT code = counter->Invoke(c.id, c.arguments);
    EXPECT_LT(code, 0) << c.id;
    EXPECT_STREQ(KeyOf(code), c.key) << c.id;
  }
  // Reads the number directly: a Reset would have left 0 and the refused put_Count 1.
  EXPECT_EQ(counter->get_Count(*std::get_if<int>(&read[0])), S_OK);
  EXPECT_EQ(std::get<int>(read[0]), 5) << "no refused call ran";
}

TEST(TieDispatch, WithoutAMetaclassTheServicesGiveNoTypeInformation) {
  auto counter = QRVMake<TestCounter>();
  unsigned count = 7;
  // Without a metaclass, asking for the count is still a success with 0, while the three other
  // services report an invalid argument.
  EXPECT_EQ(Tie_GetTypeInfoCount(nullptr, count), S_OK);
  EXPECT_EQ(count, 0u);
  QRVDispatchTypeInfo info;
  std::vector<QRVDispId> ids;
  QRVDispatchArguments none;
  EXPECT_EQ(Tie_GetTypeInfo(*counter, nullptr, 0, info), E_INVALIDARG);
  EXPECT_EQ(Tie_GetIDsOfNames(*counter, nullptr, {"Reset"}, ids), E_INVALIDARG);
  EXPECT_EQ(Tie_Invoke(*counter, nullptr, 3, none), E_INVALIDARG);
}

}  // namespace
