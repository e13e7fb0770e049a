// An entry that maps a setting attribute to the parameters that present it. A library builds one per
// attribute at load, all on one list head that it gives its controller; this host presents no
// parameters, so an entry keeps nothing and the list stays as it was.
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT QRVSysParamMap {
 public:
  // names: the attribute and the parameters that present it, ended by null.
  QRVSysParamMap(QRVSysParamMap** /*head*/, const char* const* /*names*/) {}
  QRVSysParamMap(const QRVSysParamMap&) = delete;
  QRVSysParamMap& operator=(const QRVSysParamMap&) = delete;
};
