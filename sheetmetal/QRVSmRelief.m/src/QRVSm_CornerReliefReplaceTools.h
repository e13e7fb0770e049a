// The replace rules of the corner relief and of its two relief profiles, built afresh for each call:
//
//   feature type                      attribute        allowed specific  interfaces asked for
//   QRVSm_CornerRelief                Supports         1       1         QRVISpecObject
//   QRVSm_CornerRelief                ReliefProfile    1       0         QRVISpecObject
//   QRVSm_CornerRelief                Thickness        1       0         QRVICkeParm
//   QRVSm_ReliefProfile_User          Sketch           1       1         QRVISketch, QRVIMfMonoDimResult,
//   QRVWire QRVSm_ReliefProfile_Predefined    PositionsSpecs   1       1         QRVIMfZeroDimResult,
//   QRVPoint, QRVVertex
//
// A pair without a row may not be replaced, needs no specific replace and asks for nothing.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVSmReplaceTools.h"

class QRVSm_CornerReliefReplaceTools {
 public:
  // The table is filled; Status tells whether it could be.
  QRVSm_CornerReliefReplaceTools();

  HRESULT Status() const { return _status; }
  const QRVSmReplaceTools& Table() const { return _table; }

  // The type name of the feature's implementation, by which rows are looked up.
  static QRVUnicodeString TypeOf(const QRVBaseUnknown* feature);
  // Appends the identifier of the named interface; E_FAIL without a list or for a name of no interface
  // of the corner relief's rules.
  static HRESULT AppendInterface(const QRVUnicodeString& name, QRVRawCollPV* list);

 private:
  QRVSmReplaceTools _table;
  HRESULT _status = E_FAIL;
};
