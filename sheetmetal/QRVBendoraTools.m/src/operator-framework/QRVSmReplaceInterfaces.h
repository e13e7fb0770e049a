// The interfaces that a replacing element may be asked to implement, by their exact names. The replace
// attributes know the first sixteen; the replace tools know the geometric classes too.
#pragma once

#include <string_view>

class QRVInterfaceId;

namespace QRVSmReplaceInterfaces {
enum class Table { Attribute, Tools };
// The identifier of the interface of that name in the table, or null.
const QRVInterfaceId* Find(std::string_view name, Table table);
}  // namespace QRVSmReplaceInterfaces
