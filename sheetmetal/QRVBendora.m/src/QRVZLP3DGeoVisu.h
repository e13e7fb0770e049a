// The 3D visualisation of sheet-metal features. With the switch "QRVUnwrapZLP", building a feature's
// representation also asks the bodies of both its views to recompute their texture coordinates, so that
// a texture unwraps from the folded part onto the flat pattern.
#pragma once

#include "QRVGeomVisu.h"

class QRV_EXPORT QRVZLP3DGeoVisu : public QRVMechGeomVisu {
  QRV_CLASS(QRVZLP3DGeoVisu, QRVMechGeomVisu)
 public:
  // Null when unwrapping a sheet-metal feature whose views lack an extension or a body.
  QRVRep_var BuildRep() override;
};

// The envelope in the folded view, with a QRVZLP3DGeoVisu as its letter.
class QRV_EXPORT QRVZLP3DGeoVisuLetter : public QRVMuiGeomVisuAbstract {
  QRV_CLASS(QRVZLP3DGeoVisuLetter, QRVBaseUnknown)
 public:
  QRVZLP3DGeoVisuLetter();
};
