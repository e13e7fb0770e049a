// The older shape operator of a cut-out: the wires where a profile, swept between two limits, meets the
// skin of the sheet, the profile laid on the skin, or, for a cut-out in 3D, the part of the extruded
// profile inside the solid of the part.
//
// Make it with QRVSmCreateCutOutOperator, set its inputs, run it (Run answers 0 on success, 1 on failure,
// the code then in GetLastError), read the result and the extrusion, delete it. The bodies that it makes
// stay in the factory.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMathVector.h"
#include "QRVSmCutOutLimitInputs.h"
#include "QRVTopLimits.h"
#include "QRVTopOperator.h"

class QRVHybIntersect;
class QRVSmSaveNKBW;
class QRVSurface;
namespace QRVSmCutOut {
struct Workshop;
}

class QRV_EXPORT QRVSmCutOutOperator : public QRVTopOperator, protected QRVSmCutOutLimitInputs {
 public:
  QRVSmCutOutOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin, QRVBody* profile);
  ~QRVSmCutOutOperator() override;

  // which: QrvStartLimit or QrvEndLimit; any other value is ignored.
  void SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset, QRVGeometry* geometry, QRVBody* body,
                QRVTopPropagationType propagation);
  void SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset, const QRVListPtrQRVCell& cells,
                QRVBody* body, QRVTopPropagationType propagation);
  void SetDirection(const QRVMathDirection& direction) { _Direction = direction; }
  void SetSide(short side) { _Side = side; }
  // 1: a cut-out in 3D, through the solid.
  void SetCutOutType(int type) { _CutOutType = type; }
  // 1: the profile is given in the context of the part and is laid on the skin.
  void SetInContextType(int type) { _InContextType = type; }
  void SetSplitContext(unsigned char split) { _SplitContext = split; }
  void SetSimplification(const unsigned char& simplification) { _Simplification = simplification; }
  void SetThickProfileData(unsigned char thick, unsigned char second, double thickness1, double thickness2);
  void SetProfileData(QRVSurface* surface) { _ProfileSurface = surface; }
  void SetBody3D(QRVBody* body) { _Body3D = body; }
  // The profile is laid on this body rather than on the skin.
  void SetPoseSur(QRVBody* body) { _PoseOnBody = body; }
  // Keeps the first failure only.
  void SetDiagnosis(HRESULT code);

  QRVBody* GetExtrudeBody() const { return _ExtrudeBody; }
  QRVBody_var GetAdvancedExtrudeBody() const { return _AdvancedExtrudeBody; }
  QRVBody_var GetExtractShell() const { return _ExtractShell; }
  QRVBody_var GetRelimitedBody() const { return _RelimitedBody; }
  QRVBody_var GetShapeBody() const { return _ShapeBody; }
  QRVBody_var GetSkinBody() const { return _ProfileSkinBody; }
  HRESULT GetLastError() const { return _Diagnosis; }

  // Whether the open wires of the result end on the free border of the body (null: the skin): 0, or
  // "QRVSmCutOutError_ERR_0200" for an end on nothing and "QRVSmCutOutError_ERR_0310" for one inside a
  // face or on an edge that the map does not follow.
  HRESULT IsValidCuttingVertices(QRVBody* body);
  // Whether no edge of a 3D result crosses into another wall: 0, or "QRVSmCutOutError_ERR_0360".
  HRESULT IsValidCuttingShapeFor3DCutOut();
  // Runs the thick profile operator on the open profile; on success the body is the closed band.
  HRESULT CreateThickProfileBody(QRVBody*& body, unsigned char flag);
  // The wires without their pieces along the free border of the skin; the wires themselves when they do
  // not touch it.
  void ManageBorder(const QRVBody_var& wires, const QRVBody_var& skin, QRVBody_var& output,
                    QRVTopData* topData);

 protected:
  int RunOperator() override;

  HRESULT Intersection();
  HRESULT SortOut(QRVHybIntersect* intersect, QRVTopData* topData, QRVBody*& sorted);
  HRESULT ExtrudeAndIntersectShell();
  HRESULT ExtrudeShell();
  HRESULT ProjectOnShell();
  HRESULT ComputeShapeForAdvancedSplit();
  QRVBody* FillProfile(QRVBody* body);
  QRVBody* FillProfileFromSkecth(QRVBody* body);
  bool UseNewAlgoForAdvancedCutout() const;
  QRVBody* ExtrudeSkin(QRVBody* filled);
  QRVBody* ExtractShell(QRVBody* body);
  QRVBody* RetrieveShellFromBody(QRVBody* body);
  QRVBody* IntersectionShellShell(QRVBody* shell);
  QRVBody* RelimitBody(QRVBody* body);
  QRVBody* CreateLyingOn(QRVBody* body);
  // The creation of every followed cell of the result from its first ancestors in the working journal.
  HRESULT RebuildCreationJournal(bool faceInfos);
  void SetThickProfileJournal(QRVKBWJournalList* journal);
  void SetJournal(QRVKBWJournalList* journal);
  void InsertJournal(QRVKBWJournalList* journal);
  HRESULT CreateTopData(QRVKBWJournalList*& journal, QRVTopData*& topData);
  QRVBody* NewBody() const;
  // The factory, configuration and working journal that the shared steps run with.
  QRVSmCutOut::Workshop Steps() const;
  HRESULT Failure(const char* key, int line) const;
  static void ForgetAndTidyCells(QRVKBWJournalList& journal, const QRVBody* body, int dimension);

  QRVGeoFactory* _Factory;
  QRVSoftwareConfiguration* _Config;
  std::unique_ptr<QRVKBWJournalList> _Journal;
  QRVBody* _ProfileBody;
  QRVBody* _SkinBody;
  QRVBody* _ExtrudeBody = nullptr;
  QRVBody* _PoseOnBody = nullptr;
  QRVBody* _Body3D = nullptr;
  QRVBody_var _RelimitedBody;
  QRVBody_var _ExtractShell;
  QRVBody_var _AdvancedExtrudeBody;
  QRVBody_var _ProfileSkinBody;
  QRVBody_var _ShapeBody;
  QRVMathDirection _Direction{1, 0, 0};
  short _Level = -1;
  short _Side = -1;
  HRESULT _Diagnosis = S_OK;
  unsigned char _ClosedProfile = 1;
  unsigned char _Simplification = 0;
  QRVListPtrQRVGeometry _LimitFaces;
  int _CutOutType = 0;
  int _InContextType = 0;
  std::unique_ptr<QRVSmSaveNKBW> _DebugBodies;
  unsigned char _SplitContext = 0;
  QRVSurface* _ProfileSurface = nullptr;
  unsigned char _ThickProfile = 0;
  unsigned char _ThickProfileSecond = 0;
  double _Thickness1 = 0.0;
  double _Thickness2 = 0.0;
};

// Null only when the allocation fails.
QRV_EXPORT QRVSmCutOutOperator* QRVSmCreateCutOutOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                          QRVBody* skin, QRVBody* profile);
