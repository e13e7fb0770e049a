// The candidate that a face becomes when its own folded/flat transformation carries it: the vertices of
// the face are carried and laid down on the candidates, and the one face under them answers.
#include <algorithm>
#include <memory>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"
#include "sheet/QRVLayDown.h"

namespace {
// The capability of a map that takes the body its image is laid on.
constexpr int ForeignKind = 7;
// How far the map runs: the whole transformation.
constexpr int WholeRun = 10;

QRVSmFaceType TypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// What a vertex laid on the candidates lies on: their top and bottom faces under it, and whether it lies
// on one of their vertices.
struct Under {
  QRVListPtrQRVCell faces;
  bool onVertex = false;
};

Under UnderVertex(QRVCell* vertex, QRVBody& candidates) {
  const QRVSmLyingCell lying(&candidates, vertex);
  QRVListPtrQRVCell supportCells, edges;
  QRVListPtrQRVFace topBottom, others;
  lying.GetFacesLyingOn(supportCells, edges, topBottom, others);
  Under under;
  under.faces = QRVListPtrQRVCell(std::vector<QRVCell*>(topBottom.begin(), topBottom.end()));
  under.onVertex =
      std::ranges::any_of(supportCells, [](QRVCell* cell) { return dynamic_cast<QRVVertex*>(cell); });
  return under;
}

// A foreign map lays its image on the body it is given; the candidates take that place for the run.
class LaidOn {
 public:
  LaidOn(QRVIMapTransformation& map, QRVBody* candidates) {
    if (map.IsKindOf(ForeignKind)) _foreign = QRVIMapForeign_var(&map);
    if (!_foreign) return;
    _saved = _foreign->GetTargetOfPoseSur(&_flag);
    _foreign->SetTargetOfPoseSur(candidates, _flag);
  }
  ~LaidOn() {
    if (_foreign) _foreign->SetTargetOfPoseSur(_saved, _flag);
  }
  LaidOn(const LaidOn&) = delete;
  LaidOn& operator=(const LaidOn&) = delete;

 private:
  QRVIMapForeign_var _foreign;
  QRVBody* _saved = nullptr;
  int _flag = 0;
};
}  // namespace

HRESULT QRVSmRetrieveSameLabelCells::GetTransfo(const QRVISpecObject_var& feature, QRVCell* cell,
                                                QRVIMapTransformation*& transformation) {
  transformation = nullptr;
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face || !feature) return E_FAIL;
  const QRVIZLPTransformation_var maps = feature->GetFather();
  if (!maps) return E_FAIL;
  maps->FindTransformation(face, transformation, 1);
  return transformation ? S_OK : E_FAIL;
}

HRESULT QRVSmRetrieveSameLabelCells::CreateBodyToFlat(QRVCell* cell, QRVGeoFactory* factory,
                                                      const QRVTopData&, QRVBody*& body) {
  body = nullptr;
  if (!cell || !factory) return E_FAIL;
  QRVSmOwnedBody vertices = QRVSmOwnedBody::Create(*factory);
  try {
    for (QRVCell* vertex : cell->GetAllCells(0)) {
      QRVDomain* domain = vertices->CreateDomain(0);
      domain->AddCell(*vertex, 1);
      vertices->AddDomain(*domain, QRVDomain::InBody);
    }
    vertices->Completed(1);
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
  if (vertices->GetDomainCount() == 0) return E_FAIL;
  body = vertices.Release();
  return S_OK;
}

QRVCell* QRVSmRetrieveSameLabelCells::GetProjectSupport(QRVBody* laid, QRVBody* candidates,
                                                        QRVGeoFactory* factory, const QRVTopData& topData) {
  if (!laid || !candidates || !factory) return nullptr;
  QRVCell* answer = nullptr;
  try {
    const std::unique_ptr<QRVHybProject> layDown(QRVCreateTopPoseSur(factory, &topData, laid, candidates));
    layDown->Run();
    const QRVSmOwnedBody result(*factory, layDown->GetResult());
    if (!result || result->GetCellCount(0) < 2) return nullptr;
    // Faces under every vertex passed before the first that lies on a vertex; then the faces shared by the
    // vertices that lie on vertices, until one is left.
    QRVListPtrQRVCell before, onVertices;
    bool metVertex = false, started = false;
    for (QRVCell* vertex : result->GetAllCells(0)) {
      const auto [faces, onVertex] = UnderVertex(vertex, *candidates);
      if (!metVertex) {
        if (onVertex) {
          metVertex = true;
          onVertices = faces;
        } else {
          before = started ? QRVListPtrQRVCell::Intersection(before, faces) : faces;
          started = true;
        }
        continue;
      }
      if (!onVertex) continue;
      onVertices = QRVListPtrQRVCell::Intersection(onVertices, faces);
      if (onVertices.Size() == 1) {
        answer = onVertices[1];
        break;
      }
    }
    if (!answer && before.Size() == 1) answer = before[1];
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return nullptr;
  }
  return answer;
}

QRVCell* QRVSmRetrieveSameLabelCells::GetTransfoCell(QRVCell* cell, QRVBody* candidates) {
  QRVBody* fromBody = GetBody(_from);
  QRVGeoFactory* factory = fromBody ? fromBody->GetFactory() : nullptr;
  if (!cell || !factory) return nullptr;
  QRVIMapTransformation* raw = nullptr;
  if (FAILED(GetTransfo(_from, cell, raw))) return nullptr;
  const QRVIMapTransformation_var map(raw);
  raw->Release();

  const LaidOn laidOn(*map, candidates);
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody* made = nullptr;
  if (FAILED(CreateBodyToFlat(cell, factory, topData, made))) return nullptr;
  const QRVSmOwnedBody vertices(*factory, made);
  QRVCell* answer = nullptr;
  try {
    map->SetInputBody(vertices.Get());
    if (SUCCEEDED(map->Run(&topData, _mode, WholeRun))) {
      const QRVSmOwnedBody image(*factory, map->GetImage());
      answer = GetProjectSupport(image.Get(), candidates, factory, topData);
      map->Clean();
    }
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    answer = nullptr;
  }
  return answer;
}

HRESULT QRVSmRetrieveSameLabelCells::GetSameLabelCellWithTransfo(QRVCell*& cell) {
  cell = nullptr;
  if (!_initialCell) return E_FAIL;
  QRVListPtrQRVCell candidates;
  GetSameLabelCell(cell, candidates);
  if (cell) return S_OK;
  if (candidates.IsEmpty()) {
    QRVDomain* domain = nullptr;
    GetNeighboursDomain(domain);
    if (domain)
      for (QRVCell* face : domain->GetAllCells(2))
        if (TypeOf(face) == TypeOf(_initialCell)) candidates.Append(face);
  }
  if (candidates.IsEmpty()) return E_FAIL;
  QRVSmBody onFrom(GetBody(_from), nullptr);
  QRVBody* made = nullptr;
  onFrom.CreateBody(candidates, QRVRawCollint(), made);
  if (!made) return E_FAIL;
  const QRVSmOwnedBody candidateBody(*made->GetFactory(), made);
  cell = GetTransfoCell(_initialCell, candidateBody.Get());
  return cell ? S_OK : E_FAIL;
}
