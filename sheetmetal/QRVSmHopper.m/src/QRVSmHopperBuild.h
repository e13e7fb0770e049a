// The view builds of a hopper. One build serves both extensions: the folded one is the master and spans
// the wall between the profiles, the flat one is the slave and lays the folded wall flat face by face;
// each view thickens its skin on the material side and joins the part body that enters the hopper.
#pragma once

#include "QRVISmHopper.h"
#include "QRVZLPBaseBuild.h"

class QRV_EXPORT QRVSmHopperBuild : public QRVZLP_GenericThickenBuild {
  QRV_CLASS(QRVSmHopperBuild, QRVZLP_GenericThickenBuild)
 public:
  HRESULT Build() override;
  HRESULT BuildMasterShape() override;
  HRESULT BuildSlaveShape() override;
  HRESULT BuildMasterResult() override;
  HRESULT BuildSlaveResult() override;

  virtual unsigned char IsFDExtension() const;
  virtual unsigned char IsFPExtension() const;

  // The road between two profiles.
  HRESULT BuildFoldedShapeFromProfiles();
  HRESULT BuildFlatShapeFromProfiles();
  HRESULT BuildFoldedResultFromProfiles();
  HRESULT BuildFlatResultFromProfiles();
  // Joins the part body that enters the hopper in the view to the result, as a lump of its own.
  void AddViewInput(bool folded);

 protected:
  QRVISmHopper_var Hopper() const { return QRVISmHopper_var(_feature.Get()); }
  // The hopper's class, 0 when it has none; E_FAIL when it cannot be read.
  HRESULT ReadClass(int& hopperClass) const;
  // The update error of a failed shape step, set on the hopper and thrown.
  void ThrowShapeError(HRESULT code, const char* key, int line);
  HRESULT BuildResultFromProfiles(bool folded);
  QRVISpecObject_var ViewObject(int which, const char* view) const;

  short _level = 1;
};
