// The compatibility warning of parts whose transformation features have no map graph: a process-wide
// flag, raised by the build framework, and the switch that enables it.
#pragma once

#include "QRVISpecObject.h"
#include "QRVMapTransformation.h"
#include "QRVTypes.h"

class QRV_EXPORT QRVSmMapGraphWarning {
 public:
  static unsigned char GetWarn();
  static void SetWarn();
  static void UnsetWarn();
  // The switch "JWDD_UNFOLD_COMPATIBILITY", read once per process.
  static unsigned char IsMapGraphWarnActive();
  // Whether the part being edited holds a transformation feature whose map transformation has no map
  // graph.
  static unsigned char IsNecessaryToWarn();

 private:
  // The maps of the feature's transformation and deformation handles, transformations first.
  static void GetTransformation(QRVISpecObject_var& feature, QRVListPtrQRVIMapTransformation& maps);
  // The same; a generative feature without maps of its own gives those of its children.
  static void GetAllTransformation(QRVISpecObject_var& feature, QRVListPtrQRVIMapTransformation& maps);
};
