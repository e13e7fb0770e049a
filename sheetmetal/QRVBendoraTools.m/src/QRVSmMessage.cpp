#include "QRVSmMessage.h"

#include <string>

void QRVSmMessage::AddObject(const QRVGeometry* object, std::string_view label) {
  AddLabelled(label, object ? std::to_string(object->GetPersistentTag()) : GetNullString().Std());
}
