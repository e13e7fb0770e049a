// The fold and unfold features: a reference face that stays where it is and a list of faces to fold or
// unfold, each with its angle parameter, angle type, radius type and mode bits. The fold, unfold and
// internal-unfold features share this interface; all of its state lives in the feature's attributes.
//
// Positions count from 1. Codes are S_OK or E_FAIL unless said.
#pragma once

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournal.h"
#include "QRVList.h"
#include "QRVMapTransformation.h"
#include "QRVPListOfQRVSmFoldUnfoldMapForeign.h"

class QRVIBRepAccess;

class QRV_EXPORT QRVISmFoldUnfold : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmFoldUnfold, QRVBaseUnknown)
 public:
  // The angle given to the computation for a face measured at m degrees whose parameter holds p.
  enum AngleType { MeasuredAngle = 0, ParameterAngle = 1, MeasuredPlusParameterAngle = 2, ComputedAngle = 3 };
  // 1 keeps the radius at the reference side, 2 moves it to the far side.
  enum RadiusType { NormalRadius = 0, FixRadius = 1, MoveRadius = 2 };
  enum Mode { FoldMode = 1, UnfoldMode = -1 };

  // 1, 2
  virtual HRESULT SetReference(const QRVISpecObject_var& face) = 0;
  virtual HRESULT GetReference(QRVISpecObject_var& face) = 0;
  // 3: appends the face with its measured angle; the parameter when angles are active.
  virtual HRESULT AddFoldUnfoldFace(const QRVISpecObject_var& face, QRVISpecObject_var& angle) = 0;
  // 4: takes the face out of the lists and out of the tree, with its angle parameter.
  virtual HRESULT RemoveFoldUnfoldFacePosition(int position) = 0;
  // 5, 6
  virtual HRESULT GetFoldUnfoldFaceRank(const QRVISpecObject_var& face, int& rank) = 0;
  virtual HRESULT RemoveFoldUnfoldFace(QRVCell* cell, int& rank) = 0;
  // 7: drops the faces that can no longer be used.
  virtual HRESULT CheckFaces() = 0;
  // 8: the lists in step; the mode types only when asked.
  virtual HRESULT GetFaces(QRVListValQRVISpecObject_var& faces, QRVListValQRVISpecObject_var& angles,
                           QRVList<int>& angleTypes, QRVList<int>& radiusTypes,
                           QRVList<int>* modeTypes = nullptr) = 0;
  // 9, 10: the folded result and its side results; a preview body.
  virtual HRESULT CreateFoldUnfold(const QRVTopData& topData, QRVBody*& result,
                                   QRVListPtrQRVIMapTransformation& foreignTransformations,
                                   QRVBody*& removeBodyShape, QRVKBWJournal*& removeFaceJournal) = 0;
  virtual HRESULT CreatePreview(QRVBody*& body, QRVKBWJournal* journal) = 0;
  // 11, 12
  virtual HRESULT GetNumberOfFoldUnfoldFaces(int& count) = 0;
  virtual HRESULT GetFace(int position, QRVISpecObject_var& face, QRVISpecObject_var& angle,
                          AngleType& angleType, RadiusType& radiusType, int* mode = nullptr) = 0;
  // 13: the angle in degrees given to the computation for the face.
  virtual HRESULT GetAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                AngleType angleType, double& value) = 0;
  // 14 to 19
  virtual HRESULT ChangeAngleType(int position, AngleType angleType) = 0;
  virtual HRESULT GetAngleTypeFromInt(int value, AngleType& angleType) = 0;
  virtual HRESULT ChangeModeType(int position, int mode) = 0;
  // Always S_OK; 0 outside the list.
  virtual HRESULT GetModeType(int position, int& mode) = 0;
  virtual HRESULT ChangeRadiusType(int position, RadiusType radiusType) = 0;
  virtual HRESULT GetRadiusTypeFromInt(int value, RadiusType& radiusType) = 0;
  // 20, 21: every bend face of the part; none.
  virtual HRESULT SelectAllFaces() = 0;
  virtual HRESULT UnsetAllFaces() = 0;
  // 22: a reference face and a face to fold or unfold are set.
  virtual unsigned char IsBuilding() = 0;
  // 23 to 25
  virtual unsigned char IsFaceInRefList(const QRVISpecObject_var& face) = 0;
  virtual unsigned char IsFaceInFoldUnfoldList(const QRVISpecObject_var& face) = 0;
  virtual HRESULT FoldUnfoldFaceRemoveValue(const QRVISpecObject_var& face) = 0;
  // 26 to 29: whether a picked face may become the reference or a face to fold or unfold, and replacing one.
  virtual unsigned char IsValidReferenceBRep(QRVIBRepAccess* access) = 0;
  virtual unsigned char IsValidFoldUnfoldBRep(const QRVISpecObject_var& old, QRVIBRepAccess* access) = 0;
  virtual HRESULT ReplaceReferenceFace(const QRVISpecObject_var& old, QRVIBRepAccess* access) = 0;
  virtual HRESULT ReplaceFoldUnfoldFace(const QRVISpecObject_var& old, QRVIBRepAccess* access) = 0;
  // 30, 31: the flat view's results.
  virtual HRESULT SetForeignTransformation(QRVListPtrQRVIMapTransformation& transformations) = 0;
  virtual HRESULT CreateDualResultBody(const QRVTopData& topData, QRVBody*& body) = 0;
  // 32: changes the angle type and the parameter's access with it.
  virtual HRESULT SetAngleTypeAsDefault(int position, AngleType angleType) = 0;
  // 33: degrees.
  virtual HRESULT GetLimitsAngle(int position, double& minimum, double& maximum) = 0;
};
QRV_HANDLE(QRVISmFoldUnfold);
