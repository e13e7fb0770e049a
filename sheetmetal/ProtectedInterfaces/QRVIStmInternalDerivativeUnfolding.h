// How other libraries edit an internal unfold: faces given as plain objects, read back as mechanical
// features and knowledge parameters. Positions count from 1. An operation with an output returns E_FAIL,
// without looking at the feature, when the output is missing.
#pragma once

#include "QRVBody.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVKBWJournal.h"

class QRV_EXPORT QRVIStmInternalDerivativeUnfolding : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalDerivativeUnfolding, QRVBaseUnknown)
 public:
  virtual HRESULT SetReference(QRVBaseUnknown* face) = 0;
  virtual HRESULT GetReference(QRVIMmiMechanicalFeature_var* face) = 0;
  virtual HRESULT GetNumberOfFaces(int& count) = 0;
  // The face comes last, its angle given by its angle parameter.
  virtual HRESULT AddFace(QRVBaseUnknown* face) = 0;
  virtual HRESULT GetFaceRank(QRVBaseUnknown* face, int& rank) = 0;
  virtual HRESULT GetFace(int position, QRVIMmiMechanicalFeature_var* face) = 0;
  virtual HRESULT GetAngleParameter(int position, QRVICkeParm_var* angle) = 0;
  virtual HRESULT RemoveFacePosition(int position) = 0;
  virtual HRESULT UnsetAllFaces() = 0;
  // Every bend face of the part, each with its angle given by its angle parameter.
  virtual HRESULT SelectAllFaces() = 0;
  virtual HRESULT CreatePreview(QRVBody** body, QRVKBWJournal* journal) = 0;
  virtual HRESULT GetLimitsAngle(int position, double& minimum, double& maximum) = 0;
};
QRV_HANDLE(QRVIStmInternalDerivativeUnfolding);
