// Walks of what features publish to knowledge.
#pragma once

#include "QRVICkeRelation.h"

class QRV_EXPORT QRVCkeMigrateServices {
 public:
  // Every child of the publisher's object that answers the interface, with the children that its
  // published children publish in turn, depth first, each once. Nothing for an object that publishes
  // nothing.
  static void GetAllChildrenByIntfName(QRVBaseUnknown* publisher, const char* interfaceName,
                                       QRVListValQRVBaseUnknown_var& children);
};
