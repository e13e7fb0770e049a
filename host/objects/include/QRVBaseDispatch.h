// Automation: operations that a script reaches by name.
//
// An automation interface derives from QRVBaseDispatch, and its implementation exposes each of its
// operations under the automation name, usually in its constructor:
//
//   Expose("Rollback", &QRVIASettingController::Rollback);
//
// Exposing a member of the interface keeps the call virtual, so an override in a derived class is the
// one a script reaches. A call by name checks the arguments against the operation's parameters before
// it calls anything: an in parameter takes an argument of exactly its type, and an out parameter
// (a non-const reference) is filled in place, whatever its argument held before.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "QRVBaseUnknown.h"
#include "QRVString.h"

// One argument of an automation call: nothing yet, a 32-bit integer, a 16-bit automation boolean
// (-1 for true), a text, a list of texts or an object.
using QRVDispatchValue = std::variant<std::monostate, int, short, QRVUnicodeString,
                                      std::vector<QRVUnicodeString>, QRVBaseUnknown_var>;
using QRVDispatchArguments = std::vector<QRVDispatchValue>;

class QRVMetaClass;

// The dispatch identifier of an operation: its rank, from 1, among the operations of its object in the
// order they were first exposed. Unknown names get QRVDispIdUnknown.
using QRVDispId = long;
inline constexpr QRVDispId QRVDispIdUnknown = -1;

// What a script learns of an automation object before it calls it: the name of its type and its
// operations in the order of their dispatch identifiers.
struct QRVDispatchTypeInfo {
  struct Member {
    std::string name;
    QRVDispId id = QRVDispIdUnknown;
    int parameterCount = 0;
  };
  std::string name;
  std::vector<Member> members;
};

class QRVBaseDispatch;
QRV_EXPORT HRESULT Tie_GetTypeInfo(const QRVBaseDispatch& object, const QRVMetaClass* type, unsigned index,
                                   QRVDispatchTypeInfo& info);
QRV_EXPORT HRESULT Tie_GetIDsOfNames(const QRVBaseDispatch& object, const QRVMetaClass* type,
                                     const std::vector<std::string>& names, std::vector<QRVDispId>& ids);
QRV_EXPORT HRESULT Tie_Invoke(QRVBaseDispatch& object, const QRVMetaClass* type, QRVDispId id,
                              QRVDispatchArguments& arguments);

class QRV_EXPORT QRVBaseDispatch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVBaseDispatch, QRVBaseUnknown)
 public:
  // Calls the operation of that name with the arguments by position. An unknown name, a wrong count of
  // arguments or an argument of the wrong type gives a negative code that names its error; otherwise the
  // operation's own code.
  HRESULT Invoke(std::string_view name, QRVDispatchArguments& arguments);

  // The dispatch operations: the number of type informations the object gives, the type information
  // of an index, the dispatch identifiers of names and a call by identifier. Each passes to the tie
  // dispatch service of its name with the object's metaclass.
  virtual HRESULT GetTypeInfoCount(unsigned& count);
  virtual HRESULT GetTypeInfo(unsigned index, QRVDispatchTypeInfo& info);
  virtual HRESULT GetIDsOfNames(const std::vector<std::string>& names, std::vector<QRVDispId>& ids);
  virtual HRESULT Invoke(QRVDispId id, QRVDispatchArguments& arguments);

 protected:
  // Receives the object the operation was exposed on, so that a copy of the object calls itself.
  using Operation = std::function<HRESULT(QRVBaseDispatch& self, QRVDispatchArguments& arguments)>;

  // A later operation of the same name replaces the earlier one.
  void Expose(std::string name, int parameterCount, Operation operation);
  template <class C, class... Parameters>
  void Expose(std::string name, HRESULT (C::*operation)(Parameters...));

 private:
  template <class Parameter>
  struct Slot;
  // The code for an argument, counted from 1, that its parameter does not take.
  static HRESULT WrongArgument(std::string_view name, int position);

  struct Entry {
    int parameterCount;
    Operation call;
    QRVDispId id;
  };
  // Checks the count of arguments, then calls; the name and the type are for the messages.
  HRESULT Call(const Entry& operation, std::string_view name, QRVDispatchArguments& arguments);

  friend HRESULT Tie_GetTypeInfo(const QRVBaseDispatch& object, const QRVMetaClass* type, unsigned index,
                                 QRVDispatchTypeInfo& info);
  friend HRESULT Tie_GetIDsOfNames(const QRVBaseDispatch& object, const QRVMetaClass* type,
                                   const std::vector<std::string>& names, std::vector<QRVDispId>& ids);
  friend HRESULT Tie_Invoke(QRVBaseDispatch& object, const QRVMetaClass* type, QRVDispId id,
                            QRVDispatchArguments& arguments);

  std::map<std::string, Entry, std::less<>> _operations;
  // The names by dispatch identifier, less one.
  std::vector<std::string> _order;
};
QRV_HANDLE(QRVBaseDispatch);

// The tie dispatch services, which the dispatch operations of every automation interface pass to with the
// metaclass of the object that answers the interface. The type information names the metaclass and lists
// the object's operations; a null metaclass gives E_INVALIDARG.
//
// One type information (count 1; 0 without a metaclass). Index 0 is the only one; another gives
// E_INVALIDARG.
QRV_EXPORT HRESULT Tie_GetTypeInfoCount(const QRVMetaClass* type, unsigned& count);
QRV_EXPORT HRESULT Tie_GetTypeInfo(const QRVBaseDispatch& object, const QRVMetaClass* type, unsigned index,
                                   QRVDispatchTypeInfo& info);
// One identifier per name, QRVDispIdUnknown for a name the object has no operation of, which fails the
// call with the code of the first such name; the known names still get theirs.
QRV_EXPORT HRESULT Tie_GetIDsOfNames(const QRVBaseDispatch& object, const QRVMetaClass* type,
                                     const std::vector<std::string>& names, std::vector<QRVDispId>& ids);
// The call of the operation of that identifier, checked as a call by name is; an unknown identifier gives
// a negative code that names it.
QRV_EXPORT HRESULT Tie_Invoke(QRVBaseDispatch& object, const QRVMetaClass* type, QRVDispId id,
                              QRVDispatchArguments& arguments);

// Where a parameter finds its value in an argument: an in parameter only in a value of its type, an
// out parameter in a value made of its type when the argument holds another.
template <class Parameter>
struct QRVBaseDispatch::Slot {
  using Value = std::remove_cvref_t<Parameter>;
  static constexpr bool isOut =
      std::is_lvalue_reference_v<Parameter> && !std::is_const_v<std::remove_reference_t<Parameter>>;

  static Value* Bind(QRVDispatchValue& argument) {
    if constexpr (isOut)
      if (!std::holds_alternative<Value>(argument)) argument.template emplace<Value>();
    return std::get_if<Value>(&argument);
  }
};

template <class C, class... Parameters>
void QRVBaseDispatch::Expose(std::string name, HRESULT (C::*operation)(Parameters...)) {
  auto call = [name, operation](QRVBaseDispatch& self, QRVDispatchArguments& arguments) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> HRESULT {
      const std::tuple bound{Slot<Parameters>::Bind(arguments[I])...};
      const std::array<bool, sizeof...(I)> taken{(std::get<I>(bound) != nullptr)...};
      if (const auto refused = std::ranges::find(taken, false); refused != taken.end())
        return WrongArgument(name, int(refused - taken.begin()) + 1);
      return (dynamic_cast<C&>(self).*operation)(*std::get<I>(bound)...);
    }(std::index_sequence_for<Parameters...>{});
  };
  Expose(std::move(name), int(sizeof...(Parameters)), std::move(call));
}
