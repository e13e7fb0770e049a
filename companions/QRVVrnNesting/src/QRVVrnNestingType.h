// The nesting of this installation: the library's nesting feature with the part's geometry behind its
// hooks. The fixed face is the face of the part that carries the fixed side of its first sheet feature
// (the base wall's bottom face, on the wall's sketch); the part's grain is a direction feature that the
// nesting holds, read in the flat pattern; the standard sheets come from a resource file.
#pragma once

#include "QRVEZLPNesting.h"

inline constexpr const char* QRVVrnNestingType = "QRVVrn_Nesting";
// The link to the direction feature of the part's grain, in the flat pattern's coordinates.
inline constexpr const char* QRVVrnNestingPartGrainKey = "VrnNestingPartGrainDirection";
// The standard sheets, found among the resource directories: one sheet a line, "name;unit;X;Y", the
// dimensions in that unit; '#' starts a comment.
inline constexpr const char* QRVVrnNestingStandardSheets = "standards/QRVVrnNestingSheets.txt";

class QRV_EXPORT QRVVrnNestingExt : public QRVEZLPNesting {
  QRV_CLASS(QRVVrnNestingExt, QRVEZLPNesting)
 public:
  // The face of the view's input of the nesting that carries the fixed side of the part's first sheet
  // feature; "QRVZLPNestingError_ERR_0004" when the part has none or the input has lost it.
  HRESULT GetPartBodyFixedFace(const QRVUnicodeString& viewName, QRVFace_var& face) override;
  // The held direction, unit, in the flat pattern; (1, 0, 0) when none is held. Asked for another view,
  // or held a direction that is no direction: (1, 0, 0) with "QRVZLPNestingError_ERR_0003".
  HRESULT GetPartBodyGrainDirection(const QRVUnicodeString& viewName, QRVMathDirection& direction) override;

  // Links the direction feature of the part's grain; null unlinks it. A feature that is no direction is
  // refused with "QRVZLPNestingError_ERR_0012".
  HRESULT SetPartGrainDirection(const QRVISpecObject_var& direction);
  HRESULT GetPartGrainDirection(QRVISpecObject_var& direction);

 protected:
  // The sheets of the resource file, in its order; none when there is no file. A line that cannot be
  // read fails the whole list with "QRVVrnNestingType_ERR_0001".
  HRESULT GetDimensionsFromStandard(QRVListPtrQRVZLPNestingSheetDimensionsData& sheets) override;
};
