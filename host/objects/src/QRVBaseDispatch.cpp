#include "QRVBaseDispatch.h"

#include "QRVRaiseSystemError.h"

namespace {

constexpr char unknownOperationKey[] = "QRVSystemError_ERR_0300";
constexpr char wrongCountKey[] = "QRVSystemError_ERR_0301";
constexpr char wrongTypeKey[] = "QRVSystemError_ERR_0302";
constexpr char unknownIdentifierKey[] = "QRVSystemError_ERR_0305";

QRVUnicodeString Number(std::size_t number) { return QRVUnicodeString(std::to_string(number)); }

}  // namespace

HRESULT QRVBaseDispatch::Invoke(std::string_view name, QRVDispatchArguments& arguments) {
  const auto found = _operations.find(name);
  if (found == _operations.end())
    return QRVSystemErrorCode(unknownOperationKey, {GetImpl()->IsA(), QRVUnicodeString(name)}, QRV_HERE);
  return Call(found->second, name, arguments);
}

HRESULT QRVBaseDispatch::Call(const Entry& operation, std::string_view name,
                              QRVDispatchArguments& arguments) {
  if (arguments.size() != static_cast<std::size_t>(operation.parameterCount))
    return QRVSystemErrorCode(
        wrongCountKey, {QRVUnicodeString(name), Number(operation.parameterCount), Number(arguments.size())},
        QRV_HERE);
  return operation.call(*this, arguments);
}

void QRVBaseDispatch::Expose(std::string name, int parameterCount, Operation operation) {
  if (const auto found = _operations.find(name); found != _operations.end()) {
    found->second.parameterCount = parameterCount;
    found->second.call = std::move(operation);
    return;
  }
  _order.push_back(name);
  const auto id = static_cast<QRVDispId>(_order.size());
  _operations.emplace(std::move(name), Entry{parameterCount, std::move(operation), id});
}

HRESULT QRVBaseDispatch::GetTypeInfoCount(unsigned& count) {
  return Tie_GetTypeInfoCount(GetMetaObject(), count);
}

HRESULT QRVBaseDispatch::GetTypeInfo(unsigned index, QRVDispatchTypeInfo& info) {
  return Tie_GetTypeInfo(*this, GetMetaObject(), index, info);
}

HRESULT QRVBaseDispatch::GetIDsOfNames(const std::vector<std::string>& names, std::vector<QRVDispId>& ids) {
  return Tie_GetIDsOfNames(*this, GetMetaObject(), names, ids);
}

HRESULT QRVBaseDispatch::Invoke(QRVDispId id, QRVDispatchArguments& arguments) {
  return Tie_Invoke(*this, GetMetaObject(), id, arguments);
}

HRESULT QRVBaseDispatch::WrongArgument(std::string_view name, int position) {
  return QRVSystemErrorCode(wrongTypeKey, {Number(position), QRVUnicodeString(name)}, QRV_HERE);
}

HRESULT Tie_GetTypeInfoCount(const QRVMetaClass* type, unsigned& count) {
  count = type ? 1 : 0;
  return S_OK;
}

HRESULT Tie_GetTypeInfo(const QRVBaseDispatch& object, const QRVMetaClass* type, unsigned index,
                        QRVDispatchTypeInfo& info) {
  if (!type || index != 0) return E_INVALIDARG;
  info.name = type->Name();
  info.members.clear();
  for (const std::string& name : object._order) {
    const QRVBaseDispatch::Entry& entry = object._operations.find(name)->second;
    info.members.push_back({name, entry.id, entry.parameterCount});
  }
  return S_OK;
}

HRESULT Tie_GetIDsOfNames(const QRVBaseDispatch& object, const QRVMetaClass* type,
                          const std::vector<std::string>& names, std::vector<QRVDispId>& ids) {
  if (!type) return E_INVALIDARG;
  ids.assign(names.size(), QRVDispIdUnknown);
  HRESULT result = S_OK;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (const auto found = object._operations.find(names[i]); found != object._operations.end())
      ids[i] = found->second.id;
    else if (SUCCEEDED(result))
      result =
          QRVSystemErrorCode(unknownOperationKey, {type->ClassName(), QRVUnicodeString(names[i])}, QRV_HERE);
  }
  return result;
}

HRESULT Tie_Invoke(QRVBaseDispatch& object, const QRVMetaClass* type, QRVDispId id,
                   QRVDispatchArguments& arguments) {
  if (!type) return E_INVALIDARG;
  if (id < 1 || static_cast<std::size_t>(id) > object._order.size())
    return QRVSystemErrorCode(unknownIdentifierKey, {type->ClassName(), QRVUnicodeString(std::to_string(id))},
                              QRV_HERE);
  const std::string& name = object._order[static_cast<std::size_t>(id) - 1];
  return object.Call(object._operations.find(name)->second, name, arguments);
}
