// The bends that a swept flange implies, found in its own folded shape: the cylinders that touch the
// sheet it is built on make the first bend, and each further segment of its profile one more layer of
// cylinders further out along the flange. A flange with curved faces that are not cylinders makes one
// curved flange instead.
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmTopoTools.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalCurvedFlange.h"
#include "QRVZLPFace.h"

namespace {

using Getter = HRESULT (QRVIZLPBaseComponent::*)(const QRVInterfaceId&, void**, const char*);

QRVISpecObject_var Folded(const QRVIZLPBaseComponent_var& component, Getter get) {
  void* out = nullptr;
  QRVISpecObject_var feature;
  if (SUCCEEDED(((*component).*get)(QRVISpecObject::ClassId(), &out, QRVFoldedView)) && out)
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

QRVBody_var BodyOf(const QRVISpecObject_var& feature) {
  QRVBody_var body;
  if (feature) QRVBendoraTools::GetBodyFromSpec(feature, body);
  return body;
}

QRVFace* AsFace(QRVCell* cell) { return dynamic_cast<QRVFace*>(cell); }

void AppendOnce(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (cell && !list.Contains(cell)) list.Append(cell);
}

class FlangeFaces {
 public:
  FlangeFaces(QRVSoftwareConfiguration* configuration) : _configuration(configuration) {}
  bool IsCylindrical(QRVCell* cell) const {
    QRVFace* face = AsFace(cell);
    return face && QRVZLPFace(_configuration, face).IsCylindrical();
  }
  bool IsPlanar(QRVCell* cell) const {
    QRVFace* face = AsFace(cell);
    return face && QRVZLPFace(_configuration, face).IsPlanar();
  }

 private:
  QRVSoftwareConfiguration* _configuration;
};

}  // namespace

class QRVESmFlangeTechFactory : public QRVEStmTechnologicalBendingFactory {
  QRV_CLASS(QRVESmFlangeTechFactory, QRVEStmTechnologicalBendingFactory)
 public:
  // No technological result comes from this feature.
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const HRESULT code = Create(processes);
    // The factory keeps nothing of the flange between calls.
    _shape = _input = _output = nullptr;
    _shapeBody = _inputBody = nullptr;
    return code;
  }
  HRESULT ValidForRequiredTechProcess(const QRVInterfaceId& kind, bool& valid) override {
    valid = kind == QRVIStmBending::ClassId() || kind == QRVIStmTechnologicalProcess::ClassId() ||
            std::string_view(kind.Name()) == "QRVIStmCurvedFlange";
    return S_OK;
  }

 private:
  HRESULT Create(QRVListPtrQRVIStmTechnologicalProcess& processes);
  // The whole flange as one process: its faces out to the last segment of the profile, the first layer
  // of them carrying the tangent lines.
  HRESULT CreateCurvedFlange(QRVListPtrQRVIStmTechnologicalProcess& processes, const QRVISmFlange_var& flange,
                             QRVListPtrQRVCell all, int layer, const QRVListPtrQRVCell& supports1);
  // The face of the output result that a face of the shape became, for the face type last read.
  QRVCell* InResult(QRVCell* cell) {
    if (!cell || !_shape || !_output) return nullptr;
    QRVCell_var shapeCell(cell);
    QRVFace_var face;
    if (FAILED(QRVSmTopoTools::FindShapeFaceInResultOUT(_shape, _output, shapeCell, _type, face)))
      return nullptr;
    return face.Get();
  }
  QRVListPtrQRVCell InResult(const QRVListPtrQRVCell& cells) {
    QRVListPtrQRVCell out;
    for (QRVCell* cell : cells) AppendOnce(out, InResult(cell));
    return out;
  }
  // The cells of the sheet that a shape edge touches: those it bounds there, or, for a shape made apart
  // from the sheet, those it lies on.
  QRVList<QRVCell*> SheetCellsAt(QRVCell* edge) const {
    QRVList<QRVCell*> cells;
    for (const QRVCellAbove& above : edge->GetCellsAbove(_inputBody.Get())) cells.Append(above.cell);
    return cells.IsEmpty() ? edge->GetCarriers(_inputBody.Get()) : cells;
  }
  // The input face that an input cell of a free shape edge stands for, and its face type.
  QRVCell* InputFace(QRVCell* cell) {
    QRVFace* face = AsFace(cell);
    if (!face) {
      QRVListPtrQRVCell around;
      QRVSmTopoTools::GetBoundedFaces(_inputBody, QRVCell_var(cell), around, 1);
      face = around.IsEmpty() ? nullptr : AsFace(around[1]);
    }
    if (face) QRVSmExtractTools::GetFaceType(face, _type);
    return face;
  }
  void HandOver(QRVListPtrQRVIStmTechnologicalProcess& processes, const QRVListPtrQRVCell& cells,
                const QRVListPtrQRVCell& supports1, const QRVListPtrQRVCell& supports2) {
    auto bend = QRVMake<QRVStmTechnologicalBend>(QRVISpecObject_var(GetImpl()));
    bend->SetCell(QRVFoldedView, cells);
    bend->SetSupports(QRVFoldedView, supports1, supports2);
    bend->SetKFactor(_kFactor);
    if (const QRVIStmTechnologicalProcess_var process(bend.Get()); process) processes.Append(process);
  }

  QRVISpecObject_var _shape, _input, _output;
  QRVBody_var _shapeBody, _inputBody;
  QRVSmFaceType _type = QRVSmNoFaceType;
  double _kFactor = 0;
};

HRESULT QRVESmFlangeTechFactory::Create(QRVListPtrQRVIStmTechnologicalProcess& processes) {
  const QRVISpecObject_var feature(GetImpl());
  const QRVISmFlange_var flange(GetImpl());
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!feature || !flange || !component) return E_FAIL;
  _type = QRVSmNoFaceType;
  _kFactor = 0;
  flange->GetKFactor(_kFactor);
  _shape = Folded(component, &QRVIZLPBaseComponent::GetShape);
  _input = Folded(component, &QRVIZLPBaseComponent::GetInput);
  _output = Folded(component, &QRVIZLPBaseComponent::GetResult);
  _shapeBody = BodyOf(_shape);
  _inputBody = BodyOf(_input);
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(feature, configuration, status);
  const FlangeFaces faces(configuration.Get());

  // The flange faces on the free edges of the shape that the sheet bounds.
  if (!_shapeBody) return E_FAIL;
  const QRVList<QRVCell*> edges = _shapeBody->GetAllCells(1);
  if (edges.IsEmpty()) return E_FAIL;
  QRVListPtrQRVCell all, cylinders, inputs, curved, extra;
  int layer = 0;
  for (QRVCell* edge : edges) {
    if (!_inputBody) break;
    const QRVList<QRVCell*> inputCells = SheetCellsAt(edge);
    if (inputCells.IsEmpty()) continue;
    const QRVList<QRVCellAbove> shapeFaces = edge->GetCellsAbove(_shapeBody.Get());
    if (shapeFaces.Size() != 1) continue;
    QRVCell* f = shapeFaces[1].cell;
    const bool cylindrical = faces.IsCylindrical(f), planar = faces.IsPlanar(f);
    if (!cylindrical && !planar) {
      inputs.Append(InputFace(inputCells[1]));
      curved.Append(f);
    } else if (cylindrical || _type == QRVSmNoFaceType) {
      QRVCell* input = InputFace(inputCells[1]);
      if (cylindrical) {
        inputs.Append(input);
        cylinders.Append(f);
      }
    }
    all.Append(f);
    ++layer;
  }
  all.RemoveDuplicates();
  inputs.RemoveDuplicates();
  int count = 0;
  bool anyPlanar = false;
  for (QRVCell* face : _shapeBody->GetAllCells(2)) ++count, anyPlanar = anyPlanar || faces.IsPlanar(face);
  if (anyPlanar) count /= 2;
  if (count != cylinders.Size())
    for (QRVCell* cylinder : cylinders)
      for (QRVCell* neighbour : cylinder->GetNeighbours(_shapeBody.Get()))
        if (!faces.IsCylindrical(neighbour) && !faces.IsPlanar(neighbour)) AppendOnce(extra, neighbour);
  if (!extra.IsEmpty()) {
    curved.Append(extra);
    all.Append(extra);
    layer = all.Size();
    all.RemoveDuplicates();
  }

  // The first bend: the cylinders on the sheet, the sheet's faces beside them and the faces after them.
  QRVListPtrQRVCell cells, supports1, supports2;
  if (_shape && _input && _output) {
    cells = InResult(cylinders);
    for (QRVCell* input : inputs) {
      QRVListPtrQRVCell same;
      if (input && QRVMfBRepServices::GetCellsOfSameLabel(input, _input.Get(), _output.Get(), same) > 0)
        AppendOnce(supports1, same[1]);
    }
    const auto firstOther = [&](QRVCell* face, const QRVListPtrQRVCell& group) -> QRVCell* {
      for (QRVCell* neighbour : face->GetNeighbours(_shapeBody.Get()))
        if (!group.Contains(neighbour) && AsFace(neighbour)) return neighbour;
      return nullptr;
    };
    for (QRVCell* cylinder : cylinders) AppendOnce(supports2, InResult(firstOther(cylinder, cylinders)));
    for (QRVCell* face : curved) {
      AppendOnce(cells, InResult(face));
      AppendOnce(supports2, InResult(firstOther(face, curved)));
    }
  }
  if (!curved.IsEmpty()) return CreateCurvedFlange(processes, flange, all, layer, supports1);

  if (!cells.IsEmpty()) HandOver(processes, cells, supports1, supports2);
  QRVISpecObject_var profile;
  if (FAILED(flange->GetProfile(profile)) || !profile) return E_FAIL;
  const QRVBody_var profileBody = BodyOf(profile);
  if (!profileBody) return E_FAIL;
  const int segments = profileBody->GetAllCells(1).Size();

  // Each further segment: the cylinders one layer further out.
  int offset = 0;
  for (int pass = 1; pass < segments; ++pass, offset += layer) {
    QRVListPtrQRVCell passSupports, passCylinders, passNeighbours;
    for (int j = 1; j <= layer; ++j) {
      if (offset + j > all.Size()) return E_FAIL;
      QRVCell* g = all[offset + j];
      if (!AsFace(g)) return E_FAIL;
      for (QRVCell* h : g->GetNeighbours(_shapeBody.Get())) {
        if (all.Contains(h)) continue;
        all.Append(h);
        if (faces.IsCylindrical(h)) {
          passSupports.Append(g);
          passCylinders.Append(h);
          for (QRVCell* next : h->GetNeighbours(_shapeBody.Get()))
            if (!all.Contains(next)) passNeighbours.Append(next);
        } else if (!faces.IsPlanar(h)) {
          return S_FALSE;
        }
      }
    }
    if (passCylinders.IsEmpty()) continue;
    passNeighbours.RemoveList(passCylinders);
    HandOver(processes, InResult(passCylinders), InResult(passSupports), InResult(passNeighbours));
  }
  return S_OK;
}

HRESULT QRVESmFlangeTechFactory::CreateCurvedFlange(QRVListPtrQRVIStmTechnologicalProcess& processes,
                                                    const QRVISmFlange_var& flange, QRVListPtrQRVCell all,
                                                    int layer, const QRVListPtrQRVCell& supports1) {
  QRVISpecObject_var profile;
  if (FAILED(flange->GetProfile(profile)) || !profile) return E_FAIL;
  const QRVBody_var profileBody = BodyOf(profile);
  if (!profileBody) return E_FAIL;
  const int segments = profileBody->GetAllCells(1).Size();
  const QRVListPtrQRVCell firstLayer = all;
  // One layer of faces further out for each further segment.
  for (int pass = 1, start = 1; pass < segments; ++pass, start += layer)
    for (int j = start; j <= start + layer - 1 && j <= all.Size(); ++j)
      for (QRVCell* neighbour : all[j]->GetNeighbours(_shapeBody.Get()))
        if (!all.Contains(neighbour)) all.Append(neighbour);
  all.RemoveDuplicates();
  const QRVListPtrQRVCell cells = InResult(all), limits = InResult(firstLayer);

  int type = QRVSmNumFlange;
  if (FAILED(flange->GetType(type))) type = QRVSmNumFlange;
  auto process = QRVMake<QRVStmTechnologicalCurvedFlange>(QRVISpecObject_var(GetImpl()));
  process->SetCell(QRVFoldedView, cells);
  process->SetSupports(QRVFoldedView, supports1, cells);
  process->SetKFactor(_kFactor);
  process->SetCellsforBTL(QRVFoldedView, limits);
  process->SetFlangeType(static_cast<QRVSmFlangeType>(type));
  if (const QRVISmPredefinedFlange_var predefined(GetImpl()); predefined) {
    double opening = 0, radius = 0;
    int supportType = 0;
    predefined->GetOpeningAngle(opening);
    predefined->GetRadius(radius);
    predefined->GetSupportType(supportType);
    // The opening angle lies between the sheet and the leg, so the sheet is bent by its supplement;
    // a flange of support type 1 gives the bend angle itself.
    process->SetStandardRadianAngle(supportType == 1 ? opening : QRVPI - opening);
    process->SetFlangeRadius(radius);
  }
  if (const QRVIStmTechnologicalProcess_var handed(process.Get()); handed) processes.Append(handed);
  return S_OK;
}

QRV_BOA(QRVIStmTechnologicalFactory, QRVESmFlangeTechFactory, "QRVSm_Flange");
