// The base of the bend fillet operators: the ribbon that joins two support bodies of a sheet.
//
// A caller gives the two supports, their segmentation modes and the extremities that end the ribbon (the
// first is the left end, the second the right end), runs the operator, and reads the fillet body, the
// splitting elements (the contact edges on each support, with the side code of each) and the result
// supports. The run cuts each support into its shells, fillets every pair of shells with the host's
// face-face ribbon, gathers the fillets into one body, numbers the created faces and lateral edges in the
// journal and deactivates the modifications of supports that are not trimmed.
//
// The fillet operators of a process share one extremity operator, which answers the ribbons' requests for
// the shells that end them. It is made on first need and ended by the destruction of any fillet operator,
// so fillet operators run one at a time.
#pragma once

#include "QRVDynFillet.h"
#include "QRVMathCurve.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVTopCheckers.h"

class QRVSmExtremity;
class QRVSmExtremityOperator;
class QRVSmMinExtremity;
QRV_LIST_PTR(QRVSmExtremity);
QRV_LIST_PTR(QRVDynFaceFaceFilletRibbon);

class QRV_EXPORT QRVSmFilletOperator : public QRVSmInternalTopoOperator {
 public:
  // The geometric kind of a support.
  enum SupportType {
    NoSupport = 0,
    HybridSupport = 1,
    PlanarSupport = 2,
    CylindricalSupport = 3,
    ConicalSupport = 4,
    OtherSupport = 5,
    TabulatedSupport = 6,
  };

  // Both segmentation modes are 1: the supports keep the trace of the contact.
  QRVSmFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first, QRVBody* second);
  QRVSmFilletOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* first, QRVBody* second,
                      const QRVDynSegmentationMode& firstMode, const QRVDynSegmentationMode& secondMode);
  // Removes the double body and ends the process-wide extremity operator.
  ~QRVSmFilletOperator() override;

  // Inputs and options.
  void SetFirstSupport(QRVBody* support) { _supports[0] = support; }
  QRVBody* GetFirstSupport() const { return _supports[0]; }
  void SetSecondSupport(QRVBody* support) { _supports[1] = support; }
  QRVBody* GetSecondSupport() const { return _supports[1]; }
  void SetFirstSupportSegmentationMode(const QRVDynSegmentationMode& mode) { _modes[0] = mode; }
  void SetSecondSupportSegmentationMode(const QRVDynSegmentationMode& mode) { _modes[1] = mode; }
  QRVDynSegmentationMode GetSegmentationMode(int support) const { return _modes[support == 2]; }
  void SetInfoEdges(const int& info) { _edgesInfo = info; }
  void SetInfoFaces(const int& info) { _facesInfo = info; }
  int GetInfoEdges() const { return _edgesInfo; }
  int GetInfoFaces() const { return _facesInfo; }
  // Checks the extremities and keeps them when they pass (the caller keeps owning them); the code is also
  // the operator's error.
  HRESULT SetExtremities(const QRVListPtrQRVSmExtremity& extremities);
  HRESULT GetExtremities(QRVListPtrQRVSmExtremity& extremities) const;
  // Makes the process-wide extremity operator when there is none.
  static void Initialize();
  // The process-wide extremity operator, or null.
  static QRVSmExtremityOperator* GetExtremityOperator();

  // Results.
  QRVBody* GetFilletBody() { return GetResult(); }
  // The code of the last run or of the last extremity check.
  HRESULT GetError() const { return _errorCode; }
  // Shared, not copied.
  void GetSplittingElements(QRVListPtrQRVGeometry& geometries, QRVRawCollint& codes) const;
  // New cutting edges, the caller's: each splitting edge with its code as side.
  void GetSplittingElements(QRVListPtrQRVSmCuttingEdge& edges) const;
  HRESULT GetResultSupports(QRVBody** first, QRVBody** second);
  HRESULT IsValidSupports() const;
  // The outer low and the outer high point along the supports' intersection.
  HRESULT GetMinSupportIntersection(QRVMathPoint& low, QRVMathPoint& high) const;

  // The operator's checks and dumps.
  void RequireDefinitionOfInputAndOutputObjects() override;
  int CheckInput(QRVKBWOutput& output) override;
  int CheckOutput(QRVKBWOutput& output) override;
  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void AppendVariables(QRVListValQRVString&) const override {}
  void GetValue(const QRVString&, QRVString&) override {}
  void GetAllValues(const QRVString&, QRVListValQRVString&, QRVRawCollint&) const override {}

  // What a kind of fillet decides.
  virtual HRESULT IsCanBeDone() = 0;
  virtual HRESULT GetSupportNormal(QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                   QRVMathVector& N2) const = 0;
  virtual unsigned char IsValidSupportCell(QRVCell* cell) const;
  virtual HRESULT InitDoubleBody(QRVBody* first, QRVBody* second);
  virtual HRESULT CreateFilletRibbon(QRVBody* body1, QRVDomain* domain1, short side1,
                                     const QRVListPtrQRVFace& faces1, QRVBody* body2, QRVDomain* domain2,
                                     short side2, const QRVListPtrQRVFace& faces2,
                                     QRVListPtrQRVDynFaceFaceFilletRibbon& ribbons,
                                     QRVDynFaceFaceFilletRibbon*& left,
                                     QRVDynFaceFaceFilletRibbon*& right) = 0;
  virtual HRESULT ComputeExtremum(QRVMathDirection& N1, QRVMathDirection& N2, QRVMathPoint& a,
                                  QRVMathPoint& b, QRVMathPoint& c, QRVMathPoint& d) const = 0;
  virtual HRESULT RunBuildFromFillet();
  virtual QRVSmFilletOperator* CreateCloneOperator(const double& radius) const = 0;

  // The ending-shell callback of the ribbons: the process-wide extremity operator builds the shell.
  static HRESULT CreateReliefShell(QRVSoftwareConfiguration* configuration, void* context,
                                   const QRVMathPoint& P, const QRVMathVector& A, const QRVMathVector& B,
                                   int end, unsigned char side, const QRVBody* reference, QRVBody* target,
                                   QRVShell*& shell, QRVFace*& face, QRVSurParam& param,
                                   QRVMathVector& direction);

 protected:
  int RunOperator() override;

  // A radius of the replay record: one that no fillet can have fails the load.
  static void ReadRadius(QRVKBWStream& stream, double& radius);

  // ---- The run.
  HRESULT ComputeFillet(QRVTopData& topData, QRVListPtrQRVGeometry& geometries1, QRVRawCollint& codes1,
                        QRVListPtrQRVGeometry& geometries2, QRVRawCollint& codes2, QRVBody** result);
  HRESULT CreateBodyShell(QRVDomain* domain, QRVListPtrQRVFace& faces, QRVBody** body) const;
  HRESULT CreateFillet(const QRVTopData& topData, QRVBody* body1, QRVDomain* domain1, short side1,
                       const QRVListPtrQRVFace& faces1, QRVBody* body2, QRVDomain* domain2, short side2,
                       const QRVListPtrQRVFace& faces2, QRVBody_var& fillet,
                       QRVListPtrQRVGeometry& geometries1, QRVRawCollint& codes1,
                       QRVListPtrQRVGeometry& geometries2, QRVRawCollint& codes2);
  HRESULT GetResultSupport(QRVKBWJournalList* journal, QRVBody* support, QRVBody* result,
                           const QRVDynSegmentationMode& mode, QRVBody** out) const;
  HRESULT GetWarning(QRVDynFillet* fillet, QRVError** warning) const;
  // The checked extremities, or the code of the first faulty one.
  HRESULT CheckExtremities(const QRVListPtrQRVSmExtremity& extremities) const;
  const QRVListPtrQRVSmExtremity& Extremities() const { return _extremities; }
  void SetErrorCode(HRESULT code);

  // ---- Geometry helpers.
  HRESULT SetDoubleBody(QRVBody* first, QRVBody* second);
  QRVBody* GetDoubleBody() const { return _doubleBody; }
  HRESULT JointBodies(QRVBody* first, QRVBody* second, QRVBody** out) const;
  HRESULT ProjectBody(QRVBody* body, QRVBody* support, QRVBody** out) const;

  // ---- Ribbon options. Ends are 1 and 2 as the ribbon numbers them; each answers 0 for a null ribbon.
  int SetRibbonOptions(QRVDynFaceFaceFilletRibbon* ribbon) const;
  int SetLimitOptions(QRVSmExtremity* extremity, int end, QRVDynFaceFaceFilletRibbon* ribbon) const;
  int SetLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const;
  int SetDefaultLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const;
  int SetLeftLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const;
  int SetRightLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const;
  int SetInverseLimitOptions(QRVDynFaceFaceFilletRibbon* ribbon) const;
  int SetRibbonMode(QRVDynFaceFaceFilletRibbon* ribbon) const;
  int SetMaxNotchRelimitationMode(QRVDynFaceFaceFilletRibbon* ribbon) const;
  HRESULT SetRibbonPreserveExtremitiesOption(QRVDynFaceFaceFilletRibbon* ribbon) const;
  int IsMaxNotchMode() const;
  int IsRibbonPreserveExtremitiesOptionOptionAllowed() const;

  // ---- The lists the extremity operator hands the next ribbon; each answers 1 when it handed one.
  int SetDefaultExtremities() const;
  int SetInverseDefaultExtremities() const;
  int SetLeftExtremity(QRVSmExtremity* min) const;
  int SetRightExtremity(QRVSmExtremity* min) const;
  int SetMinExtremities(QRVSmExtremity* min) const;

  // Value inspection, which does nothing in this library.
  void GetExtremityValue(QRVSmExtremity*, QRVString&) const {}
  void GetTrimValue(const QRVDynSegmentationMode&, QRVString&) const {}
  void AppendExtremityValues(const QRVString&, QRVListValQRVString&, QRVRawCollint&) const {}
  void AppendTrimModeValues(const QRVString&, QRVListValQRVString&, QRVRawCollint&) const {}

  // ---- Support classification and trial-fillet normals.
  SupportType GetGeometricType(QRVCell* cell, QRVMathPoint& point, QRVMathVector& vector) const;
  SupportType GetGeometricType(QRVBody* body) const;
  HRESULT IsTabulatedSurface(const QRVSurface* surface, const QRVSurLimits& limits,
                             QRVIsoParameter& rule) const;
  HRESULT GetTabulatedDirections(QRVCell* face, QRVIsoParameter& rule, QRVMathVector& first,
                                 QRVMathVector& second) const;
  HRESULT GetTabulatedDirections(QRVBody* body, QRVIsoParameter& rule, QRVMathVector& first,
                                 QRVMathVector& second) const;
  int IsTabulatedSurfaceMode() const { return 1; }
  HRESULT ComputeSupportNormal(QRVBody* support1, QRVBody* support2, const double& radius, QRVMathPoint& P1,
                               QRVMathVector& N1, QRVMathPoint& P2, QRVMathVector& N2,
                               QRVMathLine* line) const;
  HRESULT GetSupportNormal(const QRVListPtrQRVGeometry& geometries, QRVBody* support, QRVMathPoint& P,
                           QRVMathVector& N) const;
  HRESULT ComputeIntersectionExtremities(QRVMathDirection& N1, QRVMathDirection& N2, QRVMathPoint& A,
                                         QRVMathPoint& B, QRVMathPoint& C, QRVMathPoint& D) const;
  HRESULT GetSupportsLimit(QRVBody* first, QRVBody* second, QRVMathPoint& low, QRVMathPoint& high) const;

  // ---- Journal numbering and cleaning.
  HRESULT MarkFaceAndLateralEdges(QRVBody_var& fillet, const QRVMathDirection& N1, const QRVMathDirection& N2,
                                  const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal, int& facesInfo,
                                  int& edgesInfo) const;
  HRESULT MarkLateralEdges(QRVBody_var& fillet, QRVCell* face, const QRVMathDirection& axis,
                           const QRVListPtrQRVCell& boundaryEdges, QRVKBWJournalList* journal,
                           int& edgesInfo) const;
  HRESULT AddInfoOnCell(QRVCell* cell, QRVKBWJournalList* journal, int number) const;
  void GetFilletFaces(QRVBody* fillet, QRVKBWJournalList* journal, QRVListPtrQRVCell& createdFaces,
                      QRVListPtrQRVCell& otherFaces) const;
  HRESULT IncreaseEdgesSupportInfo(const QRVListPtrQRVCell& supportFaces, QRVKBWJournalList* journal,
                                   const int& shift) const;
  HRESULT IncreaseEdgesSupportInfo(QRVBody* shell1, QRVBody* shell2, QRVKBWJournalList* journal,
                                   const int& shift) const;
  HRESULT RemoveInvalidModification(QRVKBWJournalList* journal, QRVListPtrQRVCell& protectedCells) const;
  unsigned char IsCellCreateOrder(QRVCell* cell, QRVKBWJournalList* journal) const;
  unsigned char IsMarkWireMode() const;
  HRESULT ComputeDirection(QRVVertex* a, QRVVertex* b, QRVMathVector& out) const;

  // The dump text of a segmentation mode and a newline; nothing outside 0 to 2.
  static void DumpDynMode(QRVKBWOutput& output, const QRVDynSegmentationMode& mode);

 private:
  QRVBody* _supports[2] = {nullptr, nullptr};
  QRVBody* _doubleBody = nullptr;
  QRVListPtrQRVSmExtremity _extremities;
  QRVListPtrQRVGeometry _splittingGeometries;
  QRVRawCollint _splittingCodes;
  QRVDynSegmentationMode _modes[2] = {QRVDynNoTrimWithTrace, QRVDynNoTrimWithTrace};
  int _edgesInfo = 1;
  int _facesInfo = 1;
  HRESULT _errorCode = 0;
  // A trial clone leaves the process-wide extremity operator to the fillet that made it.
  bool _endsExtremityOperator = true;
};
