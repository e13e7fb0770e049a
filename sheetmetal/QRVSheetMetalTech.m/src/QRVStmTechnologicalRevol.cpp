/*
 * Adds bend data to a process: an angle, two radii, a K factor and, for each view, an axis, two
 * lines and several cell lists. View finds the folded or flat set by name, and the generated
 * getters and setters go through it. Part of the data is streamed to and from an attribute on top
 * of what the base stores. GenerateCC sorts the faces given by GetAppropriateCellForCC into top
 * and bottom, calls BuildCC for each curve wanted and keeps the resulting edges in the flat set.
 */
#include <memory>

#include "QRVBody.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVKBWJournalList.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSMParameters.h"
#include "QRVStmFlangeFlatCurve.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalBendAttr.h"

QRVStmTechnologicalRevol::QRVStmTechnologicalRevol(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalProcess(feature) {}

// Only a name equal to one of the two view constants counts, while the base accepts a name that
// merely contains its key word. The codes are the same: 2 folded, 1 flat, 0 unknown.
int QRVStmTechnologicalRevol::SelectViewExact(const QRVUnicodeString& viewName) {
  if (viewName == QRVFoldedView) return 2;
  if (viewName == QRVFlatView) return 1;
  return 0;
}

QRVStmTechnologicalRevol::PerView* QRVStmTechnologicalRevol::View(const QRVUnicodeString& viewName) {
  switch (SelectViewExact(viewName)) {
    case 2:
      return &_folded;
    case 1:
      return &_flat;
    default:
      return nullptr;
  }
}

const QRVStmTechnologicalRevol::PerView* QRVStmTechnologicalRevol::View(
    const QRVUnicodeString& viewName) const {
  // The cast lets both overloads share one switch; nothing is changed, and the result goes back as
  // a pointer to const.
  return const_cast<QRVStmTechnologicalRevol*>(this)->View(viewName);
}

HRESULT QRVStmTechnologicalRevol::Clone(const QRVISpecObject_var&, QRVBaseUnknown*,
                                        QRVStmTechnologicalProcess*&) {
  // No copy is made at this level: the call fails without touching the pointer.
  return E_FAIL;
}

// Makes the getter and setter of one line per view. While data are ignored, the getter answers
// S_FALSE and leaves the caller's line as it was; S_FALSE passes a SUCCEEDED test, so callers have
// to compare with S_OK. The setter has no such check and drops the value without notice when the
// view is unknown.
#define QRV_REVOL_LINE(Name, field)                                                                        \
  HRESULT QRVStmTechnologicalRevol::Get##Name(const QRVUnicodeString& viewName, QRVMathLine& line) const { \
    if (IsIgnoreData()) return S_FALSE;                                                                    \
    const PerView* view = View(viewName);                                                                  \
    if (!view) return E_FAIL;                                                                              \
    line = view->field;                                                                                    \
    return S_OK;                                                                                           \
  }                                                                                                        \
  void QRVStmTechnologicalRevol::Set##Name(const QRVUnicodeString& viewName, const QRVMathLine& line) {    \
    if (PerView* view = View(viewName)) view->field = line;                                                \
  }

// IML and OML are made twice, here for a line and below for cells; the type of the second argument
// picks the overload. The getters for cells append to the caller's list, while those for lines
// overwrite.
QRV_REVOL_LINE(Axis, axis)
QRV_REVOL_LINE(IML, iml)
QRV_REVOL_LINE(OML, oml)

#define QRV_REVOL_CELLS(Name, field)                                                                      \
  HRESULT QRVStmTechnologicalRevol::Get##Name(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) \
      const {                                                                                             \
    if (IsIgnoreData()) return S_FALSE;                                                                   \
    const PerView* view = View(viewName);                                                                 \
    if (!view) return E_FAIL;                                                                             \
    cells.Append(view->field);                                                                            \
    return S_OK;                                                                                          \
  }                                                                                                       \
  void QRVStmTechnologicalRevol::Set##Name(const QRVUnicodeString& viewName,                              \
                                           const QRVListPtrQRVCell& cells) {                              \
    if (PerView* view = View(viewName)) view->field = cells;                                              \
  }

QRV_REVOL_CELLS(BTL, btl)
QRV_REVOL_CELLS(IML, imlCells)
QRV_REVOL_CELLS(OML, omlCells)
QRV_REVOL_CELLS(OML2, oml2Cells)
QRV_REVOL_CELLS(CLB, clbCells)

void QRVStmTechnologicalRevol::GetComputeCCMode(bool& oml, bool& oml2, bool& iml, bool& clb) const {
  oml = _modeOML, oml2 = _modeOML2, iml = _modeIML, clb = _modeCLB;
}

// Four flags of one type, in the order OML, OML2, IML, CLB, which differs from the curve table in
// GenerateCC. A swapped pair would still compile.
void QRVStmTechnologicalRevol::SetComputeCCMode(const bool& oml, const bool& oml2, const bool& iml,
                                                const bool& clb) {
  _modeOML = oml, _modeOML2 = oml2, _modeIML = iml, _modeCLB = clb;
}

HRESULT QRVStmTechnologicalRevol::UpdateCells(const QRVListPtrQRVCell& oldFolded,
                                              const QRVListPtrQRVCell& oldFlat,
                                              const QRVListPtrQRVCell& newFolded,
                                              const QRVListPtrQRVCell& newFlat) {
  // The base substitutes its cells only when the lists pair up. The btl lists are emptied in
  // either case, as they are not substituted and could otherwise name replaced cells.
  QRVStmTechnologicalProcess::UpdateCells(oldFolded, oldFlat, newFolded, newFlat);
  _folded.btl.RemoveAll();
  _flat.btl.RemoveAll();
  if (oldFolded.Size() != newFolded.Size() || oldFlat.Size() != newFlat.Size()) return E_FAIL;
  return S_OK;
}

HRESULT QRVStmTechnologicalRevol::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamProcessInKBWAttribute(attribute);
  if (FAILED(base)) return base;
  auto* revol = dynamic_cast<QRVStmTechnologicalRevolAttr*>(attribute);
  if (!revol) return E_FAIL;
  // These fields have to match those read back in StreamKBWAttributeInProcess. The axis, the IML
  // and OML lines and the curve cells are not stored, so reading an attribute does not bring them
  // back.
  revol->SetAngle(_angle);
  revol->SetRadius(_radius1, _radius2);
  revol->SetKFactor(_kFactor);
  revol->SetOrientation(_orientation);
  revol->SetBTL(QRVFoldedView, _folded.btl);
  revol->SetBTL(QRVFlatView, _flat.btl);
  revol->SetDraftingMode(_draftingMode);
  return S_OK;
}

HRESULT QRVStmTechnologicalRevol::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  if (!attribute) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamKBWAttributeInProcess(attribute);
  if (FAILED(base)) return base;
  const auto* revol = dynamic_cast<const QRVStmTechnologicalRevolAttr*>(attribute);
  if (!revol) return E_FAIL;
  _angle = revol->GetAngle();
  revol->GetRadius(_radius1, _radius2);
  _kFactor = revol->GetKFactor();
  _orientation = revol->GetOrientation();
  revol->GetBTL(QRVFoldedView, _folded.btl);
  revol->GetBTL(QRVFlatView, _flat.btl);
  _draftingMode = revol->GetDraftingMode();
  return S_OK;
}

// Leaves both lists empty, so with this version GenerateCC has no faces to sort. The first list is
// meant for faces of the result, the second for faces of the input.
HRESULT QRVStmTechnologicalRevol::GetAppropriateCellForCC(QRVListPtrQRVCell&, QRVListPtrQRVCell&) {
  return S_OK;
}

namespace {

// The named switch wins; otherwise the environment variable of the same name, read once.
bool CurveSwitchOn() {
  static QRVSmCachedEnvSwitch cache("QRVZLPComputeCCForTechProcess");
  return QRVSheetMetal::IsActive("QRVZLPComputeCCForTechProcess") || cache.IsOn();
}

}  // namespace

HRESULT QRVStmTechnologicalRevol::GenerateCC(const QRVISpecObject_var& feature, QRVBody* flatBody) {
  // One of the two is enough. The thickness below comes from the associated feature, not from the
  // one passed in.
  if (!feature && !flatBody) return E_FAIL;
  QRVListPtrQRVCell resultFaces, inputFaces;
  HRESULT rc = GetAppropriateCellForCC(resultFaces, inputFaces);
  QRVListPtrQRVCell resultTop, resultBottom, inputTop, inputBottom;
  auto split = [&rc](const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& top, QRVListPtrQRVCell& bottom) {
    for (int i = 1; i <= faces.Size(); ++i) {
      // Null entries and cells of another dimension, such as edges, yield a null face and are
      // passed over.
      auto* face = faces[i] && faces[i]->GetDimension() == 2 ? dynamic_cast<QRVFace*>(faces[i]) : nullptr;
      QRVSmFaceType type = QRVSmNoFaceType;
      if (!face) continue;
      rc = QRVSmExtractTools::GetFaceType(face, type);
      if (FAILED(rc)) continue;
      if (type == QRVSmTopFace) top.Append(face);
      if (type == QRVSmBottomFace) bottom.Append(face);
    }
  };
  split(resultFaces, resultTop, resultBottom);
  split(inputFaces, inputTop, inputBottom);
  // The thickness of the part of the creating feature, 0 when it cannot be read.
  QRVGeoFactory* factory = QRVMfBRepServices::GetGeoFactory(GetAssociatedFeature().Get());
  double thickness = 0;
  if (const QRVIMechanicalFeature_var mechanical(GetAssociatedFeature().Get()); mechanical)
    if (const QRVISpecObject_var part = mechanical->GetPart(); part)
      QRVSmSMParameters(part).GetThickness(thickness);
  const bool all = CurveSwitchOn();
  // The list is a reference into _flat, so writing through it changes the member itself.
  struct Curve {
    const char* name;
    bool mode;
    QRVListPtrQRVCell& flatList;
  };
  Curve curves[] = {{"OML", _modeOML, _flat.omlCells},
                    {"IML", _modeIML, _flat.imlCells},
                    {"CLB", _modeCLB, _flat.clbCells},
                    {"OML2", _modeOML2, _flat.oml2Cells}};
  for (Curve& curve : curves) {
    // A curve not asked for keeps the cells it had. With OML and CLB on and the switch off, those
    // two lists are rebuilt while IML and OML2 stay as they were; with the switch on, all four are
    // rebuilt.
    if (!curve.mode && !all) continue;
    QRVBody* body = nullptr;
    rc = BuildCC(factory, curve.name, resultTop, resultBottom, inputTop, inputBottom, flatBody, thickness,
                 body);
    // Emptied before the body is looked at, so a curve that gives no body keeps no cells of an
    // earlier run. Dimension 1 then picks the edges of the body.
    curve.flatList.RemoveAll();
    if (body) curve.flatList = body->GetAllCells(1);
  }
  return rc;
}

// One flat curve of the bend, built by the flat curve operator of flanges on the flat body: the bend's
// support 2 and bend faces are the flange's result, its support 1 the flange's input.
HRESULT QRVStmTechnologicalRevol::BuildCC(QRVGeoFactory* factory, const char* curveName,
                                          const QRVListPtrQRVCell& resultTop,
                                          const QRVListPtrQRVCell& resultBottom,
                                          const QRVListPtrQRVCell& inputTop,
                                          const QRVListPtrQRVCell& inputBottom, QRVBody* body,
                                          double thickness, QRVBody*& curveBody) {
  // Only the first radius goes to the operator, though two are stored. The handle from
  // GetSoftwareConfiguration is a temporary that lives until the call ends, and it is null when no
  // configuration was found.
  return QRVStmBuildFlangeFlatCurve(GetSoftwareConfiguration().Get(), factory, curveName, resultTop,
                                    resultBottom, inputTop, inputBottom, body, thickness, _radius1, _angle,
                                    _kFactor, curveBody);
}
