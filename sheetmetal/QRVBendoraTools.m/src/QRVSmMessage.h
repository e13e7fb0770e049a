// The library's dump messages: the platform's labelled texts, and faces and lists of cells by their
// persistent tags.
#pragma once

#include "QRVGeometry.h"
#include "QRVZLPInfraMessage.h"

class QRVSmMessage : public QRVZLPInfraMessage {
 public:
  QRVSmMessage(short version, unsigned char endLine) : QRVZLPInfraMessage(version, endLine) {}

  // The object's tag, or the null text for none.
  void AddObject(const QRVGeometry* object, std::string_view label = {});
  // One entry per cell, labelled by its position from 1.
  template <class T>
  void AddCellList(const QRVList<T*>& cells) {
    int position = 0;
    for (const T* cell : cells) AddObject(cell, std::to_string(++position));
  }
};
