#include "QRVBaseDispatch.h"

#include "QRVRaiseSystemError.h"

namespace {

constexpr char unknownOperationKey[] = "QRVSystemError_ERR_0300";
constexpr char wrongCountKey[] = "QRVSystemError_ERR_0301";
constexpr char wrongTypeKey[] = "QRVSystemError_ERR_0302";

QRVUnicodeString Number(std::size_t number) { return QRVUnicodeString(std::to_string(number)); }

}  // namespace

HRESULT QRVBaseDispatch::Invoke(std::string_view name, QRVDispatchArguments& arguments) {
  const auto found = _operations.find(name);
  if (found == _operations.end())
    return QRVSystemErrorCode(unknownOperationKey, {GetImpl()->IsA(), QRVUnicodeString(name)}, QRV_HERE);
  const Entry& operation = found->second;
  if (arguments.size() != static_cast<std::size_t>(operation.parameterCount))
    return QRVSystemErrorCode(
        wrongCountKey, {QRVUnicodeString(name), Number(operation.parameterCount), Number(arguments.size())},
        QRV_HERE);
  return operation.call(*this, arguments);
}

void QRVBaseDispatch::Expose(std::string name, int parameterCount, Operation operation) {
  _operations.insert_or_assign(std::move(name), Entry{parameterCount, std::move(operation)});
}

HRESULT QRVBaseDispatch::WrongArgument(std::string_view name, int position) {
  return QRVSystemErrorCode(wrongTypeKey, {Number(position), QRVUnicodeString(name)}, QRV_HERE);
}
