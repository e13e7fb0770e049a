// The fold/unfold maps of test features, as far as a build framework sees them: they attach no map, and
// log the resets and updates that the builds ask for. A test binds the class on its feature type.
#pragma once

#include <string>
#include <vector>

#include "QRVZLPTransformation.h"

class QRVTestFeatureMaps : public virtual QRVIZLPTransformation {
  QRV_CLASS(QRVTestFeatureMaps, QRVBaseUnknown)
 public:
  QRVIMapObject* GetMapObject(QRVFace*) override { return nullptr; }
  QRVFace* FindTransformation(QRVFace*, QRVIMapTransformation*& map, int) override;
  QRVFace* FindTransformation(QRVCell*, QRVBody*, QRVIMapTransformation*& map, int) override;
  HRESULT ResetTransformations() override;
  HRESULT UpdateTransformations(int first, int second) override;

  // "reset" and "update 0 0", in the order asked, for every feature.
  static std::vector<std::string>& Log();
};
