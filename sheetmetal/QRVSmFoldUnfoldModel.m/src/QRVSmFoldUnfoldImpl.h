// What the fold, unfold and internal-unfold features share: an extension of the feature with no data of its
// own. The reference face, the faces to fold or unfold, their angle parameters and their angle, radius and
// mode types live in six list attributes of the feature, kept in step: entry i of each list belongs to
// face i. The radius-type and mode-type lists may be shorter than the face list; they are filled with
// zeros where they are changed or read.
#pragma once

#include <cstdint>

#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVISmFoldUnfold.h"
#include "QRVMapTransformation.h"
#include "QRVSelections.h"
#include "QRVSmFoldUnfoldDisconnectFace.h"
#include "QRVSmValuesCells.h"
#include "QRVSoftwareConfiguration.h"

class QRVGeometry;
class QRVIBRepAccess;
class QRVMfErrUpdate;
class QRVSmFoldUnfoldParamFace;
class QRVStmTechnologicalBend;
class QRVIZLPTransformation;
class QRVMathTransformation;

namespace FoldUnfoldKeys {
inline constexpr const char* ReferenceFaces = "FoldUnfold_ReferenceFaces";
inline constexpr const char* Faces = "FoldUnfold_FoldUnfoldFaces";
inline constexpr const char* Angles = "FoldUnfold_Angles";
inline constexpr const char* AngleTypes = "FoldUnfold_AnglesTypes";
inline constexpr const char* RadiusTypes = "FoldUnfold_RadiusTypes";
inline constexpr const char* ModeTypes = "FoldUnfold_ModeTypes";
}  // namespace FoldUnfoldKeys

class QRV_EXPORT QRVSmFoldUnfoldImpl : public virtual QRVISmFoldUnfold {
  QRV_CLASS(QRVSmFoldUnfoldImpl, QRVBaseUnknown)
 public:
  QRVSmFoldUnfoldImpl() = default;
  ~QRVSmFoldUnfoldImpl() override = default;

  // The variant's own mode.
  virtual unsigned char IsMode(QRVISmFoldUnfold::Mode mode) = 0;

  HRESULT SetReference(const QRVISpecObject_var& face) override;
  HRESULT GetReference(QRVISpecObject_var& face) override;
  HRESULT AddFoldUnfoldFace(const QRVISpecObject_var& face, QRVISpecObject_var& angle) override;
  HRESULT RemoveFoldUnfoldFacePosition(int position) override;
  HRESULT GetFoldUnfoldFaceRank(const QRVISpecObject_var& face, int& rank) override;
  HRESULT RemoveFoldUnfoldFace(QRVCell* cell, int& rank) override;
  HRESULT CheckFaces() override;
  HRESULT GetFaces(QRVListValQRVISpecObject_var& faces, QRVListValQRVISpecObject_var& angles,
                   QRVList<int>& angleTypes, QRVList<int>& radiusTypes,
                   QRVList<int>* modeTypes = nullptr) override;
  HRESULT CreateFoldUnfold(const QRVTopData& topData, QRVBody*& result,
                           QRVListPtrQRVIMapTransformation& foreignTransformations, QRVBody*& removeBodyShape,
                           QRVKBWJournal*& removeFaceJournal) override;
  HRESULT CreatePreview(QRVBody*& body, QRVKBWJournal* journal) override;
  HRESULT GetNumberOfFoldUnfoldFaces(int& count) override;
  HRESULT GetFace(int position, QRVISpecObject_var& face, QRVISpecObject_var& angle, AngleType& angleType,
                  RadiusType& radiusType, int* mode = nullptr) override;
  HRESULT GetAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle, AngleType angleType,
                        double& value) override;
  HRESULT ChangeAngleType(int position, AngleType angleType) override;
  HRESULT GetAngleTypeFromInt(int value, AngleType& angleType) override;
  HRESULT ChangeModeType(int position, int mode) override;
  HRESULT GetModeType(int position, int& mode) override;
  HRESULT ChangeRadiusType(int position, RadiusType radiusType) override;
  HRESULT GetRadiusTypeFromInt(int value, RadiusType& radiusType) override;
  HRESULT SelectAllFaces() override;
  HRESULT UnsetAllFaces() override;
  unsigned char IsBuilding() override;
  unsigned char IsFaceInRefList(const QRVISpecObject_var& face) override;
  unsigned char IsFaceInFoldUnfoldList(const QRVISpecObject_var& face) override;
  HRESULT FoldUnfoldFaceRemoveValue(const QRVISpecObject_var& face) override;
  unsigned char IsValidReferenceBRep(QRVIBRepAccess* access) override;
  unsigned char IsValidFoldUnfoldBRep(const QRVISpecObject_var& old, QRVIBRepAccess* access) override;
  HRESULT ReplaceReferenceFace(const QRVISpecObject_var& old, QRVIBRepAccess* access) override;
  HRESULT ReplaceFoldUnfoldFace(const QRVISpecObject_var& old, QRVIBRepAccess* access) override;
  HRESULT SetForeignTransformation(QRVListPtrQRVIMapTransformation& transformations) override;
  HRESULT CreateDualResultBody(const QRVTopData& topData, QRVBody*& body) override;
  HRESULT SetAngleTypeAsDefault(int position, AngleType angleType) override;
  HRESULT GetLimitsAngle(int position, double& minimum, double& maximum) override;

  // What the variants may answer otherwise.
  virtual std::uint16_t GetFeatureModeType() { return 0; }
  // The remove-face switch of the face model.
  virtual unsigned char IsRemoveMode();
  virtual unsigned char IsAngleActivated() { return IsRemoveMode() ? 0 : 1; }
  // Appends the bend's cells of the folded view.
  virtual HRESULT AddBendCells(QRVStmTechnologicalBend* bend, QRVListPtrQRVCell& cells);
  virtual HRESULT CheckFoldUnfoldFace(QRVFace* face) = 0;
  virtual unsigned char IsValidFoldUnfoldFace(QRVFace* face) = 0;
  virtual unsigned char IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace* face) = 0;
  // The angle in degrees given to the computation, the measured one in degrees, and the face's values.
  virtual HRESULT GetInternalAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                        AngleType angleType, double& value, double& naturalAngle, int& side,
                                        QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                        int& geometryType);

 protected:
  // The attribute access of the extended feature and the feature itself.
  QRVISpecAttrAccess_var Access() const;
  QRVISpecObject_var Feature() const;
  // The key of one of the six lists; null for any other name.
  QRVISpecAttrKey_var GetFeatureAttrKey(const char* name) const;

  HRESULT GetList(const char* name, QRVListValQRVISpecObject_var& entries) const;
  HRESULT GetList(const char* name, QRVList<int>& values) const;
  HRESULT GetList(const char* name, int position, QRVISpecObject_var& entry) const;
  HRESULT GetValue(const char* name, int& value, int position) const;
  HRESULT GetNbValues(const char* name, int& count) const;
  // At a position from 1, or appended at 0.
  HRESULT SetValue(const char* name, int value, int position);
  HRESULT SetValue(const char* name, const QRVISpecObject_var& entry, int position);
  HRESULT ChangeValue(const char* name, int value, int position);
  HRESULT RemoveValue(const char* name, int position);
  HRESULT RemoveList(const char* name);

  HRESULT GetReferencesFaces(QRVListValQRVISpecObject_var& faces) const;
  HRESULT GetFoldUnfoldFaces(QRVListValQRVISpecObject_var& faces) const;
  HRESULT GetAngles(QRVListValQRVISpecObject_var& angles) const;
  HRESULT GetAnglesType(QRVList<int>& types) const;
  HRESULT GetRadiusTypes(QRVList<int>& types) const;
  HRESULT GetAttrModeTypes(QRVList<int>& modes) const;
  // The faces of the face features in the context's result.
  HRESULT GetFoldUnfoldFaces(const QRVISpecObject_var& context, QRVListPtrQRVCell& cells) const;
  HRESULT GetFaces(const QRVISpecObject_var& context, const QRVListValQRVISpecObject_var& faceFeatures,
                   QRVListPtrQRVCell& cells) const;
  HRESULT GetFace(int position, QRVISpecObject_var& face) const;
  HRESULT GetAngle(int position, QRVISpecObject_var& angle) const;
  HRESULT GetAngleType(int position, AngleType& angleType) const;
  HRESULT GetRadiusType(int position, RadiusType& radiusType) const;
  // One entry per face, zeros when the feature has no mode list (and then the failed read's code).
  HRESULT GetModeTypes(QRVList<int>& modes);

  QRVSoftwareConfiguration_var GetConfig() const;
  double GetThickness() const;
  std::uint16_t GetDefaultModeType();
  HRESULT GetPreviousFeature(QRVISpecObject_var& feature) const;
  HRESULT GetFeatureTool(QRVISpecObject_var& tool) const;
  HRESULT GetViewResultIN(const char* view, QRVISpecObject_var& result) const;

  // Cells of a result (a specification that holds a body) as selections, features and labels.
  QRVIBRepAccess_var GetBRepAccess(QRVCell* cell, const QRVISpecObject_var& specification) const;
  // The feature whose report made the cell.
  HRESULT GetFeature(QRVCell* cell, const QRVISpecObject_var& specification,
                     QRVISpecObject_var& feature) const;
  // A new face feature on the cell, supported by the feature whose result holds it.
  HRESULT FeaturizeR(QRVCell* cell, const QRVISpecObject_var& specification, QRVISpecObject_var& face) const;
  // The common cells of that dimension of every pair of cells of both lists, without duplicates.
  static HRESULT GetCommonCells(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                int dimension, QRVListPtrQRVCell& common);
  static HRESULT GetCommonCells(QRVCell* first, QRVCell* second, int dimension, QRVListPtrQRVCell& common);
  // The cells of the target view's body with the labels of the cells; E_FAIL when there are none.
  static HRESULT GetFlatFaces(const QRVISpecObject_var& initialView, const QRVISpecObject_var& targetView,
                              const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& flatCells);
  // The K factor that the support feature gives the cell for the feature; 0.5 when it cannot tell.
  static HRESULT GetFeatureKFactor(QRVCell* cell, const QRVISpecObject_var& supportFeature,
                                   const QRVISpecObject_var& feature, double& kFactor);
  // Null for a null object or when the factory cannot be read.
  static QRVGeoFactory* GetGeoFactory(const QRVGeometry* object);

  // Appending and storing faces.
  HRESULT FoldUnfoldFaceAppend(const QRVISpecObject_var& face, double angle, AngleType angleType);
  HRESULT SetFace(const QRVISpecObject_var& face, const QRVISpecObject_var& angle, AngleType angleType,
                  RadiusType radiusType, int mode);
  HRESULT AddModeType(int position, int mode, int count);
  // Writes the mode at a position from 1, or appends it at 0.
  HRESULT SetModeTypeAttr(int position, int mode);
  HRESULT AddAngleType(int angleType);
  HRESULT AddRadiusType(int radiusType);
  HRESULT SetReferencesFaces(const QRVListValQRVISpecObject_var& faces);
  void Aggregate(const QRVListValQRVISpecObject_var& elements);

  // Ranks, membership and removal.
  HRESULT GetFoldUnfoldFaceRank(const QRVISpecObject_var& face, int& rank, int& count);
  unsigned char IsFaceInList(const QRVListValQRVISpecObject_var& faces, const QRVISpecObject_var& face) const;
  HRESULT RemoveFaceInList(int position);
  HRESULT FoldUnfoldFaceRemovePosition(int position);
  HRESULT DeleteParam(const QRVISpecObject_var& parameter);
  HRESULT DeleteParams(QRVListValQRVISpecObject_var& parameters);
  HRESULT DeleteRsur(const QRVISpecObject_var& face);
  HRESULT DeleteRsurList(QRVListValQRVISpecObject_var& faces);
  // Empty the angle-type, radius-type and mode-type lists.
  HRESULT RemoveAnglesType();
  HRESULT RemoveRadiusTypes();
  HRESULT RemoveModeTypes();

  // The values that the face's per-face record measures: its angle in radians, side, bend-face flag,
  // support faces and geometry type.
  HRESULT GetFaceValuesInRad(const QRVISpecObject_var& face, double& angle, int& side,
                             unsigned char& bendFace, QRVListPtrQRVCell& supports1,
                             QRVListPtrQRVCell& supports2, int& geometryType);
  // Angles in degrees from a measured angle in radians.
  HRESULT GetAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle, AngleType angleType,
                        double& value, double& naturalAngle, int& side, QRVListPtrQRVCell& supports1,
                        QRVListPtrQRVCell& supports2, int& geometryType);
  static HRESULT GetAngleValueFace(double measured, const QRVISpecObject_var& angle, AngleType angleType,
                                   double& value);

  // Names the face features that no longer resolve in the feature's update error ("0710").
  HRESULT AddSickFeature(const QRVListValQRVISpecObject_var& faces);

  // Face checks and selection.
  // Merges into one param face the neighbouring param faces of a bend that is not canonical; 0.
  HRESULT CheckGeometricalFaces(const QRVISpecObject_var& context, QRVList<QRVSmFoldUnfoldParamFace*>& faces);
  // Among the flat candidates, the one touching the flat image of a side face around the folded face.
  HRESULT LocateValidFPFace(QRVFace* face, const QRVISpecObject_var& foldedView,
                            const QRVISpecObject_var& flatView, const QRVListPtrQRVCell& candidates,
                            QRVFace*& flatFace);
  // The bend cells of the part before the feature, without duplicates; E_FAIL when there are none.
  HRESULT GetAllFoldUnfoldFaces(QRVListPtrQRVCell& cells);
  // Whether a designated cell, or the face linked to it across the thickness, is among the faces.
  static unsigned char IsAlreadySelected(const QRVListPtrQRVCell& designated, const QRVListPtrQRVCell& faces);
  // The folded result.
  // The result of the operator on the folded input with the feature's param faces; the caller owns the
  // result's side bodies and the journal, and releases the foreign transformations.
  HRESULT CreateFoldUnfoldBody(const QRVTopData& topData, unsigned char preview, QRVBody*& result,
                               QRVListPtrQRVIMapTransformation& foreignTransformations,
                               QRVListPtrQRVCell& invalidCells, QRVBody*& removeBodyShape,
                               QRVKBWJournal*& removeFaceJournal);
  // One param face per face of the feature found in the context, and the faces around the reference face
  // that earlier features moved, with their maps (one reference each, or null).
  HRESULT GetParamFaces(const QRVISpecObject_var& context, QRVList<QRVSmFoldUnfoldParamFace*>& faces,
                        QRVListPtrQRVCell& cells, QRVListPtrQRVIMapTransformation& transformations);
  // The flat image of the reference face on the skin, alone in a new body.
  HRESULT GetRefFlatBody(QRVFace* referenceFace, QRVBody*& body);
  HRESULT GetInputBody(const QRVISpecObject_var& context, QRVFace* referenceFace, QRVListPtrQRVCell& cells,
                       QRVListPtrQRVIMapTransformation& transformations);
  // One record per face of the cells, with the face's linked face and its K factor; the caller owns them.
  HRESULT CreateValuesCellsList(const QRVISpecObject_var& feature, const QRVListPtrQRVCell& cells,
                                QRVListPtrQRVSmValuesCells& records);
  HRESULT ManageFullUnfoldFlangeParm(const QRVList<QRVSmFoldUnfoldParamFace*>& faces);
  void AddImprovementModification();
  // Whether the fold K factor is forced, and its value (0 unless given).
  static unsigned char IsFoldKFactor(double& kFactor);
  HRESULT CreateForeignAttribute(QRVBody* body, const QRVListPtrQRVSmFoldUnfoldMapForeign& records);
  // Copies of the records on the body, which the caller deletes.
  static HRESULT GetForeignAttribute(QRVBody* body, QRVListPtrQRVSmFoldUnfoldMapForeign& records);
  static HRESULT GetDisconnectAttribute(QRVBody* body, QRVListPtrQRVSmFoldUnfoldDisconnectFace& records);
  // Completes the records with their flat faces and keeps them on the body.
  HRESULT CreateDisconnectAttribute(QRVBody* body, const QRVListPtrQRVSmFoldUnfoldDisconnectFace& records);
  static void RemoveParamFaces(QRVList<QRVSmFoldUnfoldParamFace*>& faces);
  static void RemoveFoldUnfoldMapForeign(QRVListPtrQRVSmFoldUnfoldMapForeign& records);
  static void RemoveValuesCellsList(QRVListPtrQRVSmValuesCells& records);
  // The map that applies to the face for the feature, with a reference for the caller; null without one.
  QRVIMapTransformation_var GetTransfoOnFace(QRVFace* face);
  HRESULT GetTransfoParam(QRVFace* face, QRVIMapGraph_var& graph, QRVMathTransformation& transformation);
  static HRESULT GetGraphOnFaces(QRVIZLPTransformation* maps, const QRVListPtrQRVCell& cells,
                                 QRVIMapGraph_var& graph);
  // A failure naming a face feature that resolves but gives no face in the input ("0710").
  HRESULT MissingFaceFailure(const QRVISpecObject_var& face);
  // The flat result.
  // Carries the folded change into the flat body: none, and 0, when the feature removed no face.
  HRESULT CreateDualRemoveBody(const QRVTopData& topData, const QRVISpecObject_var& foldedView,
                               const QRVISpecObject_var& flatView, QRVBody* masterVolume, QRVBody* dualVolume,
                               double thickness, QRVBody*& body);
  // Relimits the body at the disconnect faces of the folded result: none, and 0, without any.
  HRESULT CreateDisconnectResult(const QRVTopData& topData, QRVKBWJournalList* journal, QRVBody* folded,
                                 QRVBody* toRelimit, double thickness, QRVBody*& body);
  // The body of the feature's own result or shape in the view; null without one.
  QRVBody_var GetOwnBody(const char* view, bool shape) const;
};
