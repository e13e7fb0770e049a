// Creates the nesting of a part's flat pattern with its parameters and its sheet feature, behind the
// part's current feature.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"
#include "QRVZLP_ForAllFactory.h"

struct QRVVrnNestingParameters {
  // The sheet's size; ignored when a standard sheet is named, whose size is then taken.
  double x = 0;
  double y = 0;
  QRVUnicodeString standardName = "";
  // The smallest gap between copies, and from the sheet's edges along X and along Y.
  double gap = 0;
  double marginX = 0;
  double marginY = 0;
  // 0 keeps the best of criteria 1 to 3.
  int criterion = 0;
  bool upsideDown = false;
  // Copies laid out by groups of partsInsidePattern.
  bool createPattern = false;
  int partsInsidePattern = 0;
  // Where the sheet lies; null puts it on the part's fixed face.
  QRVISpecObject_var axisSystem = nullptr;
  // With the grain constraint the part's grain (in its flat pattern) is laid along the sheet's, which is
  // the axis system's X unless a direction is given.
  bool grainConstraint = false;
  QRVMathVector partGrain{1, 0, 0};
  QRVISpecObject_var sheetGrain = nullptr;
};

class QRV_EXPORT QRVVrnNestingFactory : public QRVZLP_ForAllFactory {
 public:
  // A new nesting with both its view extensions, created in the flat pattern, its sheet feature linked
  // both ways, inserted behind the part's current feature; null when the part has no sheet-metal
  // parameters, or a parameter is refused (its error is then the last one).
  QRVISpecObject_var CreateNesting(const QRVIContainer_var& container,
                                   const QRVVrnNestingParameters& parameters);

  // The nesting's start-up with its extensions, storages, master view and a new configuration.
  virtual QRVISpecObject_var Instanciate(const QRVIContainer_var& container);
  // The sheet feature, named in the part and linked both ways.
  virtual HRESULT CreateSheet(const QRVIContainer_var& container, const QRVISpecObject_var& nesting);
  // Every parameter into the nesting's attributes; the first refusal is returned.
  virtual HRESULT ValuateAllAttributes(const QRVISpecObject_var& nesting,
                                       const QRVVrnNestingParameters& parameters);
};
