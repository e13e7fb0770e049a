// Processes that bend the sheet around an axis: the revolution process with its axis, mould lines,
// angle, radii, K factor, orientation and characteristic curves per view, and the bend, which adds the
// faces on both sides of the bend (supports 1 and 2) in each view.
//
// The revolution process and the bend compare view names whole: "MfDefault3DView" or "MfUnfoldedView".
// The bend's supports and its RemoveAllCell select the view by substring, as the base does.
#pragma once

#include "QRVMathCurve.h"
#include "QRVStmTechnologicalProcess.h"
#include "QRVStmViewTable.h"

class QRVGeoFactory;
class QRVBody;
class QRVStmTechnologicalAttr;

class QRV_EXPORT QRVStmTechnologicalRevol : public QRVStmTechnologicalProcess {
 public:
  explicit QRVStmTechnologicalRevol(const QRVISpecObject_var& feature = nullptr);

  // A plain revolution process is not cloned.
  HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                QRVStmTechnologicalProcess*& clone) override;
  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;
  // The base substitution, then both BTL lists emptied; E_FAIL on lists of different sizes.
  HRESULT UpdateCells(const QRVListPtrQRVCell& oldFolded, const QRVListPtrQRVCell& oldFlat,
                      const QRVListPtrQRVCell& newFolded, const QRVListPtrQRVCell& newFlat) override;

  // Builds the flat-view curves OML, IML, CLB and OML2 asked for by the modes or by the switch
  // "QRVZLPComputeCCForTechProcess" on the flat result body, each replacing its flat list.
  virtual HRESULT GenerateCC(const QRVISpecObject_var& feature, QRVBody* flatBody);
  // The faces of the flange result and of its input in the flat view; none for a plain revolution.
  virtual HRESULT GetAppropriateCellForCC(QRVListPtrQRVCell& resultFaces, QRVListPtrQRVCell& inputFaces);
  virtual HRESULT BuildCC(QRVGeoFactory* factory, const char* curveName, const QRVListPtrQRVCell& resultTop,
                          const QRVListPtrQRVCell& resultBottom, const QRVListPtrQRVCell& inputTop,
                          const QRVListPtrQRVCell& inputBottom, QRVBody* body, double thickness,
                          QRVBody*& curveBody);

  // Lines: 1 and nothing given when data are ignored; E_FAIL for another view name.
  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathLine& line) const;
  HRESULT GetIML(const QRVUnicodeString& viewName, QRVMathLine& line) const;
  HRESULT GetOML(const QRVUnicodeString& viewName, QRVMathLine& line) const;
  void SetAxis(const QRVUnicodeString& viewName, const QRVMathLine& line);
  void SetIML(const QRVUnicodeString& viewName, const QRVMathLine& line);
  void SetOML(const QRVUnicodeString& viewName, const QRVMathLine& line);

  // Curve cells: the getters append (1 when data are ignored); the setters replace.
  HRESULT GetBTL(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  HRESULT GetIML(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  HRESULT GetOML(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  HRESULT GetOML2(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  HRESULT GetCLB(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) const;
  void SetBTL(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);
  void SetIML(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);
  void SetOML(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);
  void SetOML2(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);
  void SetCLB(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& cells);

  // Angle in radians; radius 1 is the inner bend radius.
  double GetAngle() const { return _angle; }
  void SetAngle(double angle) { _angle = angle; }
  void GetRadius(double& radius1, double& radius2) const {
    radius1 = _radius1;
    radius2 = _radius2;
  }
  void SetRadius(const double& radius1, const double& radius2) {
    _radius1 = radius1;
    _radius2 = radius2;
  }
  double GetKFactor() const { return _kFactor; }
  void SetKFactor(double kFactor) { _kFactor = kFactor; }
  // -1 or 1; 2 while not determined.
  short GetOrientation() const { return _orientation; }
  void SetOrientation(short orientation) { _orientation = orientation; }
  bool GetDraftingMode() const { return _draftingMode; }
  void SetDraftingMode(bool mode) { _draftingMode = mode; }
  // In the order OML, OML2, IML, CLB.
  void GetComputeCCMode(bool& oml, bool& oml2, bool& iml, bool& clb) const;
  void SetComputeCCMode(const bool& oml, const bool& oml2, const bool& iml, const bool& clb);

  // 2 folded, 1 flat, 0 for any name but the two full view names.
  static int SelectViewExact(const QRVUnicodeString& viewName);

 protected:
  struct PerView {
    QRVMathLine axis, iml, oml;
    QRVListPtrQRVCell btl, imlCells, omlCells, oml2Cells, clbCells;
  };
  PerView* View(const QRVUnicodeString& viewName);
  const PerView* View(const QRVUnicodeString& viewName) const;
  PerView& Folded() { return _folded; }
  PerView& Flat() { return _flat; }

 private:
  PerView _folded, _flat;
  double _angle = 0;
  double _radius1 = 0;
  double _radius2 = 0;
  double _kFactor = 0;
  short _orientation = 2;
  bool _draftingMode = false;
  bool _modeOML = false, _modeOML2 = false, _modeIML = false, _modeCLB = false;
};

class QRV_EXPORT QRVStmTechnologicalBend : public QRVStmTechnologicalRevol {
  QRV_CLASS(QRVStmTechnologicalBend, QRVStmTechnologicalProcess)
 public:
  explicit QRVStmTechnologicalBend(const QRVISpecObject_var& feature = nullptr);

  // Appends the view's supports; E_FAIL for another view name.
  HRESULT GetSupports(const QRVUnicodeString& viewName, QRVListPtrQRVCell& supports1,
                      QRVListPtrQRVCell& supports2) const;
  // Entry i of both support lists, i being the position of the cell among the view's cells.
  HRESULT GetSupports(const QRVUnicodeString& viewName, QRVCell* cell, QRVCell*& support1,
                      QRVCell*& support2) const;
  // Appends the cells not already there.
  HRESULT SetSupports(const QRVUnicodeString& viewName, const QRVListPtrQRVCell& list1,
                      const QRVListPtrQRVCell& list2);
  // Inserts the supports at the position of the cell among the view's cells; E_FAIL, nothing changed,
  // when the cell is not there or a support list is too short to reach that position.
  HRESULT SetSupports(const QRVUnicodeString& viewName, QRVCell* cell, QRVCell* support1, QRVCell* support2);

  HRESULT RemoveAllCell(const QRVUnicodeString& viewName) override;
  HRESULT Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                QRVStmTechnologicalProcess*& clone) override;
  HRESULT ReplacedBy(QRVStmTechnologicalProcess* other) override;
  HRESULT UpdateCells(const QRVListPtrQRVCell& oldFolded, const QRVListPtrQRVCell& oldFlat,
                      const QRVListPtrQRVCell& newFolded, const QRVListPtrQRVCell& newFlat) override;
  HRESULT UpdateCellsInDualView(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& result,
                                const QRVISpecObject_var& from, const QRVISpecObject_var& to,
                                bool ownScope) override;
  HRESULT StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) override;
  HRESULT StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) override;
  HRESULT Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var& oldFeature,
                 bool skipData) override;
  HRESULT ComputeData(const QRVISpecObject_var& feature, const QRVISpecObject_var& previous) override;
  HRESULT GetAppropriateCellForCC(QRVListPtrQRVCell& resultFaces, QRVListPtrQRVCell& inputFaces) override;

  // The results recorded by the last update: the extensions of both views of the feature and their
  // bodies.
  QRVBody* GetFoldedBody() const { return _foldedBody; }
  QRVBody* GetFlatBody() const { return _flatBody; }
  void SetBodies(const QRVISpecObject_var& foldedExtension, QRVBody* foldedBody,
                 const QRVISpecObject_var& flatExtension, QRVBody* flatBody);

  // Searches the bends that share no axis with the first group of folded cells (splitting).
  HRESULT SearchAdditionnalProcesses(QRVListPtrQRVIStmTechnologicalProcess& found);

 protected:
  // After an update: keeps the supports among the faces around the cells.
  HRESULT CheckAndRepairInconsistencies();

 private:
  struct Supports : QRVStmSupports {
    QRVListPtrQRVCell firstWidened, secondWidened;
  };
  void ApplySideRule(QRVListPtrQRVCell& list, QRVListPtrQRVCell& widened) const;
  HRESULT AddCells(const QRVListPtrQRVCell& faces, const Supports& folded, const Supports& flat,
                   const QRVISpecObject_var& feature);
  HRESULT CreateAdditionalProcess(const QRVListPtrQRVCell& faces, double angle, double radius,
                                  short orientation, QRVHandle<QRVStmTechnologicalBend>& process);

  QRVStmViewTable<Supports> _supports;
  QRVISpecObject_var _foldedExtension, _flatExtension;
  QRVBody* _foldedBody = nullptr;
  QRVBody* _flatBody = nullptr;
  bool _topSide = false;
};
QRV_HANDLE(QRVStmTechnologicalBend);
