// A flange formed by hydroforming. The faces come from the hydroforming process tools, a component
// instantiated by name each time it is needed: per view and per member of the flange (index 1 or 2),
// the bending faces, the support faces, the support faces with their joggles, the support faces of the
// base feature, and the supports and base-feature cells of the bend tangent lines; the joggles of the
// flange with their runout faces; its radius, angle and K factor; and its flat-view characteristic
// curves (IML, OML, CLB, OML2).
//
// Views and indexes are exact: "MfDefault3DView" or "MfUnfoldedView", and 1 or 2; anything else gives
// E_FAIL. A getter empties the caller's list and fails on an empty stored list; a setter empties the
// stored list and fails on an empty given list.
#pragma once

#include <array>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVStmTechnologicalProcess.h"

// One joggle of the flange: the joggle feature and its runout faces by view, member and a second
// index 1 or 2 (those of index 1 belong to the support faces with joggle).
class QRV_EXPORT QRVStmJoggleAccess : public QRVBaseUnknown {
  QRV_CLASS(QRVStmJoggleAccess, QRVBaseUnknown)
 public:
  QRVStmJoggleAccess();
  ~QRVStmJoggleAccess() override;

  HRESULT SetJoggle(const QRVISpecObject_var& joggle);
  // E_FAIL, the pointer left as it was, when no joggle is held.
  HRESULT GetJoggle(QRVISpecObject_var& joggle) const;
  // An empty list gives E_FAIL before anything else, the stored faces kept.
  HRESULT SetRunoutFaces(const QRVUnicodeString& viewName, int member, int index,
                         const QRVListPtrQRVCell& faces);
  HRESULT GetRunoutFaces(const QRVUnicodeString& viewName, int member, int index,
                         QRVListPtrQRVCell& faces) const;

 private:
  // Member 1 folded index 1, folded 2, flat 1, flat 2, then member 2 alike; null for a bad selection.
  const QRVListPtrQRVCell* Select(const QRVUnicodeString& viewName, int member, int index) const;

  QRVISpecObject_var _joggle;
  std::array<QRVListPtrQRVCell, 8> _runouts;
};
QRV_HANDLE(QRVStmJoggleAccess);
using QRVListPtrQRVStmJoggleAccess = QRVList<QRVStmJoggleAccess*>;

class QRV_EXPORT QRVStmHydroFormingProcess : public QRVStmTechnologicalProcess {
  QRV_CLASS(QRVStmHydroFormingProcess, QRVStmTechnologicalProcess)
 public:
  // The component that answers the hydroforming process tools.
  static constexpr const char* ToolsLateType = "QRVEWuqHydroFormingProcessTools";

  explicit QRVStmHydroFormingProcess(const QRVISpecObject_var& feature = nullptr);
  ~QRVStmHydroFormingProcess() override;

  HRESULT GetBendingFaces(const QRVUnicodeString& viewName, int member, QRVListPtrQRVCell& faces) const;
  HRESULT GetSupportFaces(const QRVUnicodeString& viewName, int member, QRVListPtrQRVCell& faces) const;
  HRESULT GetSupportFacesWithJoggle(const QRVUnicodeString& viewName, int member,
                                    QRVListPtrQRVCell& faces) const;
  HRESULT GetSupportBaseFeatFaces(const QRVUnicodeString& viewName, int member,
                                  QRVListPtrQRVCell& faces) const;
  HRESULT GetBTLSupport(const QRVUnicodeString& viewName, int member, QRVListPtrQRVCell& faces) const;
  HRESULT GetBTLBaseFeat(const QRVUnicodeString& viewName, int member, QRVListPtrQRVCell& faces) const;
  HRESULT SetBendingFaces(const QRVUnicodeString& viewName, int member, const QRVListPtrQRVCell& faces);
  HRESULT SetSupportFaces(const QRVUnicodeString& viewName, int member, const QRVListPtrQRVCell& faces);
  HRESULT SetSupportFacesWithJoggle(const QRVUnicodeString& viewName, int member,
                                    const QRVListPtrQRVCell& faces);
  HRESULT SetSupportBaseFeatFaces(const QRVUnicodeString& viewName, int member,
                                  const QRVListPtrQRVCell& faces);
  HRESULT SetBTLSupport(const QRVUnicodeString& viewName, int member, const QRVListPtrQRVCell& faces);
  HRESULT SetBTLBaseFeat(const QRVUnicodeString& viewName, int member, const QRVListPtrQRVCell& faces);

  HRESULT GetIML(QRVListPtrQRVCell& curves) const;
  HRESULT GetOML(QRVListPtrQRVCell& curves) const;
  HRESULT GetOML2(QRVListPtrQRVCell& curves) const;
  HRESULT GetCLB(QRVListPtrQRVCell& curves) const;

  double GetRadius() const { return _radius; }
  double GetAngle() const { return _angle; }
  double GetKFactor() const { return _kFactor; }
  void SetRadius(const double& radius) { _radius = radius; }
  void SetAngle(const double& angle) { _angle = angle; }
  void SetKFactor(const double& kFactor) { _kFactor = kFactor; }
  // Which curves are built whatever the curve switch: OML, OML2, IML, CLB.
  void GetComputeCCMode(bool& oml, bool& oml2, bool& iml, bool& clb) const;
  void SetComputeCCMode(const bool& oml, const bool& oml2, const bool& iml, const bool& clb);
  bool GetFPViewExist() const { return GetViewActivity(QRVFlatView); }

  // Holds one reference on the access; E_FAIL for null.
  HRESULT SetJoggle(QRVStmJoggleAccess* access);
  // Appends the held accesses, one reference each for the caller; E_FAIL when none is held or when
  // some could not be given.
  HRESULT GetJoggles(QRVListPtrQRVStmJoggleAccess& accesses) const;

  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;
  HRESULT UpdateCells(const QRVListPtrQRVCell& oldFolded, const QRVListPtrQRVCell& oldFlat,
                      const QRVListPtrQRVCell& newFolded, const QRVListPtrQRVCell& newFlat) override;
  // Rebuilt from the tools when they say so, else the face families follow the features' results.
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool noData) override;
  // The tangent-line supports from the tools, and the flat-view curves.
  HRESULT ComputeData(const QRVISpecObject_var& feature, const QRVISpecObject_var& previous) override;

 private:
  enum Family { Bending, Support, SupportWithJoggle, SupportBaseFeat, BTLSupport, BTLBaseFeat, Families };
  // Folded #1, flat #1, folded #2, flat #2.
  using Four = std::array<QRVListPtrQRVCell, 4>;

  static int Slot(const QRVUnicodeString& viewName, int member);
  HRESULT GetFaces(Family family, const QRVUnicodeString& viewName, int member,
                   QRVListPtrQRVCell& faces) const;
  HRESULT SetFaces(Family family, const QRVUnicodeString& viewName, int member,
                   const QRVListPtrQRVCell& faces);
  void ReleaseJoggles();
  HRESULT UpdateProcessCellsInContext(const QRVISpecObject_var& newFeature,
                                      const QRVISpecObject_var& oldFeature);
  HRESULT GenerateCC(const QRVISpecObject_var& feature, QRVBody* flatBody);
  HRESULT BuildCC(QRVGeoFactory* factory, const char* curve, const QRVListPtrQRVCell& resultTops,
                  const QRVListPtrQRVCell& resultBottoms, const QRVListPtrQRVCell& inputTops,
                  const QRVListPtrQRVCell& inputBottoms, QRVBody* flatBody, double thickness,
                  QRVBody*& curves);

  std::array<Four, Families> _faces;
  QRVListPtrQRVStmJoggleAccess _joggles;
  double _radius = 0, _angle = 0, _kFactor = 0;
  QRVListPtrQRVCell _iml, _oml, _clb, _oml2;
  bool _computeOML = false, _computeOML2 = false, _computeIML = false, _computeCLB = false;
};
QRV_HANDLE(QRVStmHydroFormingProcess);
