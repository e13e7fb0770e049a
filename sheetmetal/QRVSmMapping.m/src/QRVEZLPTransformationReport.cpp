// After a build, the faces of one view's result take the maps of the faces of the other view's result
// that carry their labels, so that later features can carry geometry between the views face by face.
#include <algorithm>
#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEZLPTransformation.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVHybProject.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVLayDown.h"
#include "QRVMapTopTools.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmPointToProjectTool.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"
#include "QRVZLPSoftwareConfiguration.h"

// From this level a face whose linked face is still to be reported, and which already carries a map,
// keeps what it has when its label does not single out one source.
constexpr short KeepCarriedMapsLevel = 245;
constexpr double LayDownTolerance = 0.001;
// Below this level the point inside a candidate is the face's own point.
constexpr short LoopSamplesLevel = 177;
// Without a factory the point is placed to this tolerance.
constexpr double NoFactoryTolerance = 1e-4;

using QRVCellHashTable = QRVPointerSet<QRVCell>;

namespace {

// The surface parameters of the start, the middle and the end of the edge's p-curve on the face.
void AddEdgeParams(QRVEdge* edge, QRVFace* face, std::vector<double>& us, std::vector<double>& vs) {
  QRVCrvLimits range;
  const QRVPCurve* pcurve = edge->GetPCurve(*face, &range);
  if (!pcurve) return;
  const double low = range.GetLow().GetParamValue(), high = range.GetHigh().GetParamValue();
  for (const double t : {low, high, (low + high) / 2}) {
    const QRVSurParam uv = pcurve->EvalParam(t);
    us.push_back(uv.GetParamU());
    vs.push_back(uv.GetParamV());
  }
}

// Widens the box [umin, umax] x [vmin, vmax] by the two limit points of the edge's p-curve; the first
// edge sets it.
struct ParamBox {
  double umin = 0, umax = 0, vmin = 0, vmax = 0;
};

void GetEdgeMaxMinParam(QRVEdge* edge, QRVFace* face, ParamBox& box, bool& first) {
  QRVCrvLimits range;
  const QRVPCurve* pcurve = edge->GetPCurve(*face, &range);
  if (!pcurve) return;
  for (const QRVCrvParam& t : {range.GetLow(), range.GetHigh()}) {
    const QRVSurParam uv = pcurve->EvalParam(t);
    const double u = uv.GetParamU(), v = uv.GetParamV();
    if (first) {
      box = {u, u, v, v};
      first = false;
      continue;
    }
    box = {std::min(box.umin, u), std::max(box.umax, u), std::min(box.vmin, v), std::max(box.vmax, v)};
  }
}

// Keeps the values within the tolerance of the side of the hole, with that side; the other side when
// none is.
void KeepBesideHole(std::vector<double>& values, double low, double high, double tolerance) {
  std::vector<double> kept;
  for (const double value : values)
    if (value - low <= tolerance) kept.push_back(value);
  if (!kept.empty()) {
    kept.push_back(low);
  } else {
    for (const double value : values)
      if (high - value <= tolerance) kept.push_back(value);
    kept.push_back(high);
  }
  values = kept;
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

}  // namespace

// A point of the face to carry by a candidate's map: the face's own point at old levels, otherwise the
// mean of samples of its outer loop, pulled to the side of its holes.
HRESULT QRVEZLPTransformation::GetPointToProject(QRVGeoFactory* factory, QRVFace* face, QRVMathPoint& point,
                                                 short level) {
  if (!face) return E_FAIL;
  point = face->GetOwnPoint();
  if (level < LoopSamplesLevel) return S_OK;
  QRVProtect(
      [&] {
        std::vector<double> us, vs;
        ParamBox box;
        bool first = true, holes = false;
        for (QRVLoop* loop : face->GetLoops())
          for (QRVCell* cell : loop->GetCells()) {
            auto* edge = static_cast<QRVEdge*>(cell);
            if (loop->GetLocation() == QRVLoop::Outer) {
              AddEdgeParams(edge, face, us, vs);
            } else {
              holes = true;
              GetEdgeMaxMinParam(edge, face, box, first);
            }
          }
        QRVSurface* surface = face->GetSurface();
        if (!surface) return S_OK;
        const double tolerance = factory ? QRVGetDefaultTolerance().GetResolution() : NoFactoryTolerance;
        if (holes) {
          KeepBesideHole(us, box.umin, box.umax, tolerance);
          KeepBesideHole(vs, box.vmin, box.vmax, tolerance);
        }
        if (!us.empty() && !vs.empty()) point = surface->EvalPoint(QRVSurParam(Mean(us), Mean(vs)));
        return S_OK;
      },
      __FILE__, __LINE__);
  return S_OK;
}

// The one face of the support on which the laid-down body lies, or null.
HRESULT GetSupportFace(QRVGeoFactory* factory, QRVTopData* local, QRVBody* body, QRVBody* support,
                       QRVFace*& face) {
  face = nullptr;
  if (!body || !factory || !support) return E_FAIL;
  std::unique_ptr<QRVHybProject> layDown(
      QRVCreateTopPoseSur(factory, local, body, support, LayDownTolerance));
  QRVProtect(
      [&] {
        layDown->Run();
        const QRVSmOwnedBody laid(*factory, layDown->GetResult());
        if (!laid) return S_OK;
        QRVList<QRVFace*> faces;
        for (QRVCell* vertex : laid->GetAllCells(0))
          for (QRVCell* carrier : vertex->GetAllCarriers()) {
            if (auto* onFace = dynamic_cast<QRVFace*>(carrier)) {
              if (!faces.Contains(onFace)) faces.Append(onFace);
              continue;
            }
            for (QRVCell* around : support->GetAllCells(2))
              if (around->GetAllCells(carrier->GetDimension()).Contains(carrier) &&
                  !faces.Contains(static_cast<QRVFace*>(around)))
                faces.Append(static_cast<QRVFace*>(around));
          }
        if (faces.Size() == 1) face = faces[1];
        return S_OK;
      },
      __FILE__, __LINE__);
  return S_OK;
}

// One report: the new faces (table), the storages of the two results, and the maps that the previous
// results already carried.
class QRVEZLPTransformationReport {
 public:
  QRVEZLPTransformationReport(QRVEZLPTransformation& owner, unsigned char direction)
      : _owner(owner), _direction(direction), _component(owner.Feature().Get()) {}

  // The result storages of the views: A is reported onto, B is reported from.
  HRESULT RetrieveSpecOfScope() {
    if (!_component) return E_FAIL;
    _a = Result(_direction ? QRVFlatView : QRVFoldedView);
    _b = Result(_direction ? QRVFoldedView : QRVFlatView);
    _scopeA = QRVMfGetScope(_a);
    _scopeB = QRVMfGetScope(_b);
    if (!_scopeA || !_scopeB) return E_FAIL;
    return S_OK;
  }
  QRVBody* BodyOfA() const { return QRVIGeometricalElement_var(_a.Get())->GetBodyResult(); }

  HRESULT Report(QRVCellHashTable& table, int process) {
    if (!_a || !_b || !QRVIGeometricalElement_var(_b.Get())->GetBodyResult()) return E_FAIL;
    if (const HRESULT code = _owner.GetMapFactory(_factory); FAILED(code)) return code;
    _level = _owner.GetConfigLevel();
    GetInputTransfomations();

    while (QRVCell* first = table.Next(nullptr)) {
      if (auto* face = dynamic_cast<QRVFace*>(first)) ReportOnto(face, table, process);
      table.Remove(first);
    }
    return S_OK;
  }

 private:
  QRVISpecObject_var Result(const char* view) const {
    void* out = nullptr;
    if (FAILED(_component->GetResult(QRVISpecObject::ClassId(), &out, view)) || !out) return {};
    QRVISpecObject_var storage;
    storage.Adopt(static_cast<QRVISpecObject*>(out));
    return storage;
  }

  QRVBody* PreviousBody(const char* view) const {
    void* out = nullptr;
    if (FAILED(_component->GetInput(QRVISpecObject::ClassId(), &out, view)) || !out) return nullptr;
    QRVISpecObject_var storage;
    storage.Adopt(static_cast<QRVISpecObject*>(out));
    const QRVIGeometricalElement_var element(storage.Get());
    return element ? element->GetBodyResult() : nullptr;
  }

  // The maps of the previous result of the view reported from; the faces of both previous results.
  void GetInputTransfomations() {
    QRVBody* from = PreviousBody(_direction ? QRVFoldedView : QRVFlatView);
    QRVBody* onto = PreviousBody(_direction ? QRVFlatView : QRVFoldedView);
    if (onto) _previousA = onto->GetAllCells(2);
    if (!from) return;
    _previousB = from->GetAllCells(2);
    for (QRVCell* face : _previousB) {
      QRVListPtrQRVIMapTransformation maps;
      QRVEZLPTransformation::GetAllTransformations(_factory, face, maps);
      _previous.Append(maps);
    }
    _previous.RemoveDuplicates();
  }

  // The cells of the result reported from that carry the face's label. The two scopes were found once
  // for the whole report: each face is looked up in them directly.
  QRVListPtrQRVCell SameLabelCells(QRVFace* face, int process) const {
    QRVListPtrQRVCell cells;
    if (process != QRVReportByLabel) return cells;
    const HRESULT code = QRVProtect(
        [&] {
          QRVBrpObject* node = nullptr;
          if (_scopeA->FindNodesAssociatedToObject(face, node))
            cells = _scopeB->GetCellsOfSameLabel(*node, _scopeA);
          return S_OK;
        },
        __FILE__, __LINE__);
    if (FAILED(code)) cells.RemoveAll();
    return cells;
  }

  static QRVFace* Linked(QRVFace* face) {
    QRVFace* linked = nullptr;
    if (face) QRVSmExtractTools::GetLinkedFace(face, linked);
    return linked;
  }

  bool CarriesMaps(QRVFace* face) const {
    QRVListPtrQRVIMapTransformation maps;
    if (face) _factory->GetMapObjects(face, maps, 0);
    return !maps.IsEmpty();
  }

  QRVFace* ChooseSource(QRVFace* face, const QRVListPtrQRVCell& cells, const QRVCellHashTable& table) {
    if (cells.Size() == 1) return dynamic_cast<QRVFace*>(cells[1]);
    QRVListPtrQRVCell candidates;
    for (int position = cells.Size(); position >= 1; --position)
      if (cells[position]) candidates.Append(cells[position]);
    if (QRVFace* chosen = TopologicalReport(face, candidates)) return chosen;
    QRVFace* linked = Linked(face);
    if (_level >= KeepCarriedMapsLevel && linked && table.Locate(linked) &&
        (CarriesMaps(face) || CarriesMaps(linked)))
      return nullptr;
    return dynamic_cast<QRVFace*>(cells[1]);
  }

  void ReportOnto(QRVFace* face, QRVCellHashTable& table, int process) {
    const QRVListPtrQRVCell cells = SameLabelCells(face, process);
    if (cells.IsEmpty()) return;
    QRVFace* source = ChooseSource(face, cells, table);
    QRVListPtrQRVIMapTransformation maps;
    if (source) QRVEZLPTransformation::GetAllTransformations(_factory, source, maps);

    if (maps.IsEmpty()) {
      if (!source) return;
      if (!_direction) DetachAll(face);
      if (QRVFace* linked = Linked(face)) table.Remove(linked);
      if (QRVFace* sourceLinked = Linked(source)) {
        QRVListPtrQRVIMapTransformation linkedMaps;
        _factory->GetMapObjects(sourceLinked, linkedMaps, 0);
        for (QRVIMapTransformation* map : linkedMaps) map->Attach(face);
      }
      return;
    }

    const bool alreadyThere = _previousA.Contains(face) && _previousB.Contains(source);
    for (int position = maps.Size(); position >= 1; --position) {
      QRVIMapTransformation* map = maps[position];
      if (!_previous.Contains(map)) {
        const QRVIMapHolder_var holder(map->GetGeometricObject());
        if (holder && !holder->IsAggregated()) _owner.StoreAggregated(map);
      } else if (alreadyThere) {
        continue;
      }
      if (FAILED(map->Attach(face))) {
        DetachAll(face);
        map->Attach(face);
      }
    }
    if (QRVFace* linked = Linked(face)) table.Remove(linked);
  }

  void DetachAll(QRVFace* face) const {
    QRVListPtrQRVIMapTransformation carried;
    _factory->GetMapObjects(face, carried, 0);
    for (int position = carried.Size(); position >= 1; --position) carried[position]->Detach(face);
  }

  // The map of a candidate that the report would give: its only one, else its last own one that no
  // feature stores, else the one that applies to it.
  QRVIMapTransformation* CandidateMap(QRVFace* candidate) {
    QRVListPtrQRVIMapTransformation maps;
    _factory->GetMapObjects(candidate, maps, 0);
    if (maps.Size() == 1) return maps[1];
    for (int position = maps.Size(); position >= 1; --position) {
      const QRVIMapHolder_var holder(maps[position]->GetGeometricObject());
      if (holder && !holder->IsAggregated()) return maps[position];
    }
    QRVIMapTransformation* found = nullptr;
    _owner.FindTransformation(candidate, found, 0);
    return found;
  }

  // The candidate whose map carries a point inside it onto the new face, or null.
  QRVFace* TopologicalReport(QRVFace* face, const QRVListPtrQRVCell& candidates) {
    if (!face) return nullptr;
    QRVGeoFactory* factory = face->GetFactory();
    QRVSoftwareConfiguration_var configuration = Configuration();
    QRVMapTopTools tools(factory, configuration.Get());
    // Over the new face itself: it goes alone, made once a candidate has a map to carry a point onto it.
    QRVSmOwnedBody ownedAlone;
    QRVFace* chosen = nullptr;
    for (QRVCell* cell : candidates) {
      auto* candidate = dynamic_cast<QRVFace*>(cell);
      QRVIMapTransformation* map = candidate ? CandidateMap(candidate) : nullptr;
      if (!map) continue;
      if (!ownedAlone)
        ownedAlone = QRVSmOwnedBody(*factory, tools.CreateBody({face}, {1}), QRVSmRemoval::Alone);
      if (Carries(map, candidate, ownedAlone.Get(), factory, configuration.Get())) {
        chosen = candidate;
        break;
      }
    }
    return chosen;
  }

  bool Carries(QRVIMapTransformation* map, QRVFace* candidate, QRVBody* target, QRVGeoFactory* factory,
               QRVSoftwareConfiguration* configuration) const {
    QRVMathPoint inside;
    const HRESULT placed =
        _level < KeepCarriedMapsLevel
            ? QRVEZLPTransformation::GetPointToProject(factory, candidate, inside, _level)
            : QRVSmPointToProjectTool(factory, configuration).GetPointToProjectNew(candidate, inside);
    if (FAILED(placed)) return false;
    QRVSmBody point(nullptr, configuration);
    if (FAILED(point.CreateByPoint(factory, inside, QRVBodyFreezeOn))) return false;
    const QRVSmOwnedBody ownedPoint(*factory, point.GetBody());
    // A foreign map carries the point from the body of the candidate onto the body of the new face; its
    // own bodies are given back afterwards.
    auto* foreign = map->IsKindOf(QRVMapForeignType) ? dynamic_cast<QRVIMapForeign*>(map) : nullptr;
    QRVBody* savedSource = nullptr;
    QRVBody* savedTarget = nullptr;
    int sourceFlag = 0, targetFlag = 0;
    // Over the candidate face itself: it goes alone, once the map has its own bodies back.
    QRVSmOwnedBody candidateBody;
    if (foreign) {
      savedSource = foreign->GetContainerOfSuportingCell(&sourceFlag);
      savedTarget = foreign->GetTargetOfPoseSur(&targetFlag);
      candidateBody = QRVSmOwnedBody(
          *factory, QRVMapTopTools(factory, configuration).CreateBody({candidate}, {1}), QRVSmRemoval::Alone);
      foreign->SetContainerOfSuportingCell(candidateBody.Get());
      foreign->SetTargetOfPoseSur(target);
    }
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVTopData local(configuration, journal.get());
    map->SetInputBody(point.GetBody());
    bool carried = false;
    if (SUCCEEDED(QRVProtect([&] { return map->Run(&local, _direction ? FoldToUnfold : UnfoldToFold); },
                             __FILE__, __LINE__)))
      if (QRVBody* image = map->GetImage()) {
        QRVFace* support = nullptr;
        GetSupportFace(factory, &local, image, target, support);
        carried = support != nullptr;
      }
    map->Clean();
    if (foreign) {
      foreign->SetContainerOfSuportingCell(savedSource, sourceFlag);
      foreign->SetTargetOfPoseSur(savedTarget, targetFlag);
    }
    return carried;
  }

  QRVSoftwareConfiguration_var Configuration() const {
    QRVSoftwareConfiguration_var configuration;
    if (const QRVIZLPSoftConfiguration_var soft(_owner.Feature().Get()); soft) {
      int justMade = 0;
      configuration.Adopt(soft->GetConfiguration(justMade));
    }
    if (!configuration)
      configuration = QRVZLPSoftwareConfiguration(_owner.Feature().Get(), nullptr).GetConfiguration();
    return configuration;
  }

  QRVEZLPTransformation& _owner;
  unsigned char _direction;
  QRVIZLPBaseComponent_var _component;
  QRVISpecObject_var _a;
  QRVISpecObject_var _b;
  QRVBrpScope* _scopeA = nullptr;
  QRVBrpScope* _scopeB = nullptr;
  QRVIMapFactory_var _factory;
  short _level = 0;
  QRVListPtrQRVIMapTransformation _previous;
  QRVList<QRVCell*> _previousA;
  QRVList<QRVCell*> _previousB;
};

HRESULT QRVEZLPTransformation::ReportTransformation(const QRVList<QRVCell*>& cells, unsigned char direction,
                                                    int process) {
  QRVEZLPTransformationReport report(*this, direction);
  if (const HRESULT code = report.RetrieveSpecOfScope(); FAILED(code)) return code;
  if (!report.BodyOfA()) return E_FAIL;
  QRVCellHashTable table(cells.Size());
  for (QRVCell* cell : cells) table.Insert(cell);
  return report.Report(table, process);
}

HRESULT QRVEZLPTransformation::ReportTransformation(unsigned char direction, int process) {
  QRVEZLPTransformationReport report(*this, direction);
  if (const HRESULT code = report.RetrieveSpecOfScope(); FAILED(code)) return code;
  QRVBody* body = report.BodyOfA();
  if (!body) return E_FAIL;
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  QRVCellHashTable table(faces.Size());
  for (QRVCell* face : faces) table.Insert(face);
  return report.Report(table, process);
}
