// The relimitation of a chamfer shape at the image of each of its end vertices. The section there is the
// plane through the image spanned by the normals of the skin face and of the side face along the sheet
// edge under it, so that it stands square to that edge across the thickness; the sheet relimited by a
// square of that plane is the tool that trims the shape. The first side edge says which side to keep: the
// side of the section's normal, N1 x N2, when the edge starts beyond the image along any axis of the
// section's frame, and the other side otherwise; a result that no longer lies on a kept face was cut on the
// wrong side and is trimmed again the other way.
#include "QRVSmChamferRelimitShape.h"

#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVError.h"
#include "QRVHybSplit.h"
#include "QRVIPrtPart.h"
#include "QRVLayDown.h"
#include "QRVMapTransformation.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVTopBooleanOperator.h"
#include "QRVTopMakers.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPTransformation.h"

namespace {
// The selection modes of the shell trim: the side of the tool's normal, or the other.
constexpr int KeepAlongToolNormal = 3;
constexpr int KeepAgainstToolNormal = 4;
// The section square reaches this many times the chamfer length and the thickness from the image.
constexpr double SectionReach = 2;

int OtherSide(int mode) { return mode == KeepAlongToolNormal ? KeepAgainstToolNormal : KeepAlongToolNormal; }

QRVMathVector UnitOrX(const QRVMathVector& vector) {
  const double norm = vector.Norm();
  return norm > 0 ? (1 / norm) * vector : QRVMathVector(1, 0, 0);
}

// A new body of the factory that holds the vertex alone; the vertex stays its owner's.
QRVSmOwnedBody BodyHolding(QRVGeoFactory& factory, QRVVertex& vertex) {
  QRVSmOwnedBody body(factory, factory.CreateBody(1, "Unknown", 0, 0), QRVSmRemoval::Alone);
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(vertex);
  body->AddDomain(*domain);
  return body;
}

QRVVertex* FirstVertexOf(const QRVBody* body) {
  if (!body) return nullptr;
  const QRVList<QRVCell*> vertices = body->GetAllCells(0);
  return vertices.IsEmpty() ? nullptr : static_cast<QRVVertex*>(vertices[1]);
}

double Resolution(const QRVGeoFactory& factory) { return factory.GetTolerance().GetResolution(0); }
}  // namespace

QRVSmChamferRelimitShape::QRVSmChamferRelimitShape(const QRVISpecObject_var& feature) : _feature(feature) {
  if (!_feature) return;
  _configuration = QRVZLPSoftwareConfiguration(_feature.Get(), nullptr).GetConfiguration();
  if (const QRVIPrtContainer_var container = _feature->GetFeatContainer(); container)
    _factory = container->GetGeometricContainer();
}

QRVSmChamferRelimitShape::~QRVSmChamferRelimitShape() { delete _journal; }

void QRVSmChamferRelimitShape::SetChamferInputs(const QRVBody_var& reference, const QRVBody_var& target,
                                                const QRVListPtrQRVCell& sideEdges,
                                                const QRVListPtrQRVCell& keptFaces) {
  _reference = reference;
  _target = target;
  _sideEdges = sideEdges;
  _keptFaces = keptFaces;
}

void QRVSmChamferRelimitShape::SetLengthAndThickness(const double& length, const double& thickness) {
  _length = length;
  _thickness = thickness;
}

HRESULT QRVSmChamferRelimitShape::RunRelimitShape(QRVTopData* topData, QRVBody_var& shape,
                                                  const QRVListPtrQRVCell& vertices,
                                                  const QRVListPtrQRVCell& skippedVertices,
                                                  QRVBody_var& output) {
  output = nullptr;
  if (!_factory || !_reference || !_target || !shape || !topData || vertices.IsEmpty() ||
      shape->GetDomainCount() == 0)
    return E_FAIL;

  _working = _factory->CreateBody(1, "Unknown", 0, 0);
  for (QRVDomain* domain : shape->GetDomains()) _working->AddDomain(*domain);
  delete _journal;
  _journal = new QRVKBWJournalList(_configuration.Get());
  _skippedVertices = skippedVertices;

  HRESULT code = E_FAIL;
  for (QRVCell* cell : vertices) {
    auto* vertex = dynamic_cast<QRVVertex*>(cell);
    if (!vertex) continue;
    code = RelimitShapeAtVtx(vertex);
    if (FAILED(code)) break;
  }
  if (SUCCEEDED(code) && _working && _working->GetDomainCount() == 0) code = E_FAIL;

  if (FAILED(code)) {
    if (_working) _factory->Remove(_working.Get(), static_cast<int>(QRVSmRemoval::WithDependencies));
    _working = nullptr;
    delete _journal;
    _journal = nullptr;
    return code;
  }
  output = _working;
  if (QRVKBWJournalList* callers = topData->GetJournal()) {
    callers->InsertJournal(std::exchange(_journal, nullptr));
    callers->Tass();
  }
  return code;
}

HRESULT QRVSmChamferRelimitShape::RelimitShapeAtVtx(QRVVertex* vertex) {
  if (!_factory || !_reference || !_target || !_working) return E_FAIL;
  QRVGeoFactory& factory = *_factory;
  QRVSmOwnedBody image(factory, MapVertex(vertex));
  QRVVertex* mapped = FirstVertexOf(image.Get());
  if (!mapped) return E_FAIL;

  QRVVertex_var imageVertex(mapped);
  for (QRVCell* cell : _skippedVertices) {
    QRVVertex_var skipped(dynamic_cast<QRVVertex*>(cell));
    if (skipped && QRVSmTopoTools::VerticesAreConfused(_factory, imageVertex, skipped)) return S_OK;
  }

  // The image laid on the other view's sheet, and the sheet edge it lies on with its skin and side faces.
  QRVSmOwnedBody imageBody = BodyHolding(factory, *mapped);
  QRVSmOwnedBody laidBody;
  QRVVertex* laid = nullptr;
  if (FAILED(GetLyingOnVertex(imageBody.Get(), _target.Get(), laid, laidBody)) || !laid) return E_FAIL;
  const QRVMathPoint point = laid->GetMathPoint();
  const QRVList<QRVCell*> carriers = laid->GetCarriers(_target.Get());
  auto* edge = carriers.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(carriers[1]);
  if (!edge) return E_FAIL;
  QRVSmBody sheet(_target.Get(), _configuration.Get());
  QRVListPtrQRVFace skinFaces, sideFaces;
  sheet.GetBoundingFaces(edge, skinFaces, sideFaces);
  if (skinFaces.IsEmpty() || sideFaces.IsEmpty()) return E_FAIL;

  QRVMathVector normals[2];
  QRVFace* faces[2] = {skinFaces[1], sideFaces[1]};
  for (int i : {0, 1}) {
    QRVMathDirection normal;
    short orientation = 1;
    sheet.GetNormalFace(point, faces[i], normal);
    QRVSmTopoTools::GetOrientation(QRVCell_var(faces[i]), _target.Get(), orientation);
    normals[i] = UnitOrX(double(orientation) * static_cast<const QRVMathVector&>(normal));
  }

  // The section: a square of the plane spanned by the two normals, relimited by the sheet.
  const double reach = SectionReach * (_length + _thickness);
  if (reach == 0) return E_FAIL;
  QRVPlane* plane = factory.CreatePlane(QRVMathPlane(point, normals[0], normals[1]));
  const QRVSurLimits square(-reach, reach, -reach, reach);
  QRVSmOwnedBody skin;
  {
    QRVKBWJournalList local(_configuration.Get());
    QRVTopData localData(_configuration.Get(), &local);
    QRVProtect(
        [&] {
          const std::unique_ptr<QRVFaceOperator> maker(
              QRVCreateTopSkin(&factory, &localData, plane, &square));
          maker->Run();
          skin = QRVSmOwnedBody(factory, maker->GetResult());
          return S_OK;
        },
        __FILE__, __LINE__);
    QRVError::QRVCleanLastError();
  }
  if (!skin) return E_FAIL;
  QRVSmOwnedBody tool;
  {
    QRVKBWJournalList local(_configuration.Get());
    QRVTopData localData(_configuration.Get(), &local);
    tool = QRVSmOwnedBody(
        factory, QRVTopBooleanOperator(&factory, &localData).RelimitBody(_target.Get(), skin.Get(), 1));
  }
  if (!tool) return E_FAIL;

  // The side to keep, from where the first side edge starts in the section's frame: the image, the skin
  // normal, the side normal made square to it, and their product. A side face that leans on the skin
  // gives the frame's second axis off its own normal, so the start is read in the frame, not along N2.
  QRVEdge* sideEdge = _sideEdges.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(_sideEdges[1]);
  QRVVertex* start = sideEdge ? sideEdge->GetVertex(QRVEdge::Start) : nullptr;
  if (!start) return E_FAIL;
  QRVMathTransformation toSection;
  toSection.SetFromAxisToOIJK(QRVMathAxis(point, normals[0], normals[1], normals[0] ^ normals[1]));
  const QRVMathPoint local = toSection * start->GetMathPoint();
  const double resolution = Resolution(factory);
  const bool beyond = local.GetX() > resolution || local.GetY() > resolution || local.GetZ() > resolution;
  int mode = beyond ? KeepAlongToolNormal : KeepAgainstToolNormal;

  auto trimJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData trimData(_configuration.Get(), trimJournal.get());
  QRVSmOwnedBody trimmed(factory, TrimShellShell(&trimData, _working.Get(), tool.Get(), mode));
  if (!trimmed) return E_FAIL;
  const auto liesOnAKeptFace = [&](const QRVBody& body) {
    for (QRVCell* face : body.GetAllCells(2)) {
      QRVListPtrQRVFace under;
      QRVSmLyingCell(_target.Get(), face).GetFacesLyingOn(under);
      if (!under.IsEmpty() && _keptFaces.Contains(under[1])) return true;
    }
    return false;
  };
  if (!liesOnAKeptFace(*trimmed)) {
    trimmed = QRVSmOwnedBody();
    trimJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    trimData.SetJournal(trimJournal.get());
    trimmed = QRVSmOwnedBody(factory, TrimShellShell(&trimData, _working.Get(), tool.Get(), OtherSide(mode)));
  }
  if (!trimmed) return E_FAIL;
  QRVBendoraJournalTools::ChangeItemCreation(trimJournal.get());

  // The section's cells go with the section; the trim's journal forgets them before it joins the tool's.
  QRVListPtrQRVGeometry sectionCells;
  for (const QRVBody* body : {skin.Get(), tool.Get()})
    for (QRVCell* cell : body->GetAllCells())
      if (!sectionCells.Contains(cell)) sectionCells.Append(cell);
  imageBody = QRVSmOwnedBody();
  skin = QRVSmOwnedBody();
  tool = QRVSmOwnedBody();
  if (_journal) {
    QRVListPtrQRVGeometry reversed;
    for (int i = sectionCells.Size(); i >= 1; --i) reversed.Append(sectionCells[i]);
    trimJournal->ForgetObjects(reversed);
    trimJournal->Tass();
    _journal->InsertJournal(trimJournal.release());
    _journal->Tass();
  }

  _factory->Remove(_working.Get(), static_cast<int>(QRVSmRemoval::WithDependencies));
  _working = trimmed.Release();
  return _working->GetDomainCount() > 0 ? S_OK : E_FAIL;
}

QRVBody* QRVSmChamferRelimitShape::MapVertex(QRVVertex* vertex) {
  if (!_feature || !vertex || !_factory || !_configuration) return nullptr;
  QRVGeoFactory& factory = *_factory;
  QRVSmOwnedBody vertexBody = BodyHolding(factory, *vertex);
  QRVSmOwnedBody laidBody;
  QRVVertex* laid = nullptr;
  if (FAILED(GetLyingOnVertex(vertexBody.Get(), _reference.Get(), laid, laidBody)) || !laid) return nullptr;

  QRVListPtrQRVFace skinFaces;
  QRVSmLyingCell(_reference.Get(), laid).GetFacesLyingOn(skinFaces);
  if (skinFaces.Size() != 1) return nullptr;
  const QRVIZLPTransformation_var maps(_feature.Get());
  if (!maps) return nullptr;
  QRVIMapTransformation* map = nullptr;
  maps->FindTransformation(skinFaces[1], map, 0);
  if (!map) return nullptr;

  QRVBody* image = nullptr;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  QRVProtect(
      [&] {
        map->SetInputBody(vertexBody.Get());
        if (SUCCEEDED(map->Run(&topData, FoldToUnfold, 90, 0))) image = map->GetImage();
        map->Clean();
        return S_OK;
      },
      __FILE__, __LINE__);
  QRVError::QRVCleanLastError();
  return image;
}

HRESULT QRVSmChamferRelimitShape::GetLyingOnVertex(QRVBody* vertexBody, QRVBody* support, QRVVertex*& laid,
                                                   QRVSmOwnedBody& result) {
  laid = nullptr;
  if (!vertexBody || !support || !_factory || !_configuration) return E_FAIL;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  try {
    const std::unique_ptr<QRVHybProject> layDown(
        QRVCreateTopPoseSur(_factory.Get(), &topData, vertexBody, support));
    layDown->Run();
    result = QRVSmOwnedBody(*_factory, layDown->GetResult());
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
  }
  laid = FirstVertexOf(result.Get());
  return laid ? S_OK : E_FAIL;
}

QRVBody* QRVSmChamferRelimitShape::TrimShellShell(QRVTopData* topData, QRVBody* body, QRVBody* tool,
                                                  int mode) {
  if (!body || !tool || !_factory) return nullptr;
  QRVBody* result = nullptr;
  QRVProtect(
      [&] {
        const std::unique_ptr<QRVHybTrim> trim(
            QRVCreateTopTrimShell(_factory.Get(), topData, body, tool, mode, 1));
        trim->Run();
        result = trim->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
  QRVError::QRVCleanLastError();
  return result;
}
