// Light model services of the sheet-metal infrastructure.
#pragma once

#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVString.h"

class QRVBody;

class QRV_EXPORT QRVSmLightModelTools {
 public:
  // The body that a feature, an extension or a storage holds as its result; null when it holds none.
  static QRVBody* GetBodyFromSpec(const QRVISpecObject_var& feature);
  // The titles of the thickness-table columns whose cells identify stored standards: the sheet standard
  // and the standards of the stamps.
  static void GetThicknessTableColumnsWithPath(QRVList<QRVUnicodeString>& titles);
};
