/*
 * Returns 1 only when the object is a pattern whose patterned feature supports QRVISmFlange, and 0
 * on null or failure.
 */
#include "QRVIsAPatternOrMirrorWithBends.h"

#include "QRVISmFlange.h"
#include "QRVIZLP_Pattern.h"

int QRVIsAPatternOrMirrorWithBends(QRVBaseUnknown* object) {
  if (!object) return 0;
  const QRVIZLP_Pattern_var pattern(object->GetImpl());
  if (!pattern) return 0;
  QRVBaseUnknown_var repeated;
  if (FAILED(pattern->GetPatternedFeature(repeated)) || !repeated) return 0;
  return QRVISmFlange_var(repeated.Get()) ? 1 : 0;
}
