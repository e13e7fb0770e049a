// One map per folded face of the shell unfold, from the face to its flat image: a develop map for a face
// that is not planar (and for every face of a free-form flattening), a rigid one for a plane. The faces
// are reached breadth first from the initial face without crossing a tear, and each rigid map takes the
// motion that a neighbour already reached induces along their shared edge.
#include <deque>
#include <set>

#include "QRVDomain.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVTopShellUnfold.h"
#include "QRVTopTools.h"
#include "QRVZLPFace.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "QRVZLPTopShellUnfoldTools.h"

using namespace QRVZLPShellUnfold;

namespace {

// The sign of the face in the shell; 0 when it is not one of its faces.
short SignIn(const QRVShell& shell, const QRVFace& face) {
  short sign = 0;
  return shell.Locate(&face, &sign) ? sign : 0;
}

}  // namespace

// The flat image of a folded face, and its transformation of parameters; after a move onto the target
// plane, the moved image.
QRVFace* l_QRVZLPTopShellUnfold::ImageOf(QRVFace* face, QRVKBWJournalList& localJournal,
                                         QRVMathTransformation2D& uv) const {
  uv = QRVMathTransformation2D();
  QRVFace* image = _unfolder ? _unfolder->GetImage(face, uv) : nullptr;
  if (!image || !HasConstraintEdges() || !UsesExactUnfolder()) return image;
  QRVListPtrQRVGeometry lasts;
  localJournal.FindLasts(image, lasts);
  for (QRVGeometry* last : lasts)
    if (last != image && last->IsATypeOf(QRVTypeCode::Face)) return static_cast<QRVFace*>(last);
  return image;
}

void l_QRVZLPTopShellUnfold::BuildFaceTransformations(QRVKBWJournalList& localJournal) {
  QRVBody* result = GetResult();
  if (!result || !_unfolder) return;
  _outputMaps.clear();
  const QRVIMapFactory_var container = QRVCreateMapContainer(GetFactory(), GetSoftwareConfiguration());
  if (!container) ThrowMissing(QRV_HERE);
  QRVMapTopTools tools(GetFactory(), GetSoftwareConfiguration());
  tools.SetWorkingBody(_workingBody);

  const HRESULT code = QRVProtect(
      [&] {
        if (result->GetDomainCount() != 1) ThrowTopOp(BadInput, QRV_HERE);
        auto* resultShell = dynamic_cast<QRVShell*>(result->GetDomain(1));
        if (!resultShell || !_shell) ThrowMissing(QRV_HERE);
        QRVFace* start = _workingFace;
        if (!start && _shell->GetCellCount() > 0) start = dynamic_cast<QRVFace*>(_shell->GetCell(1));
        std::deque<QRVFace*> pending;
        std::set<const QRVFace*> seen;
        if (start) {
          pending.push_back(start);
          seen.insert(start);
        }

        while (!pending.empty()) {
          QRVFace* face = pending.front();
          pending.pop_front();
          QRVMathTransformation2D uv;
          QRVFace* image = ImageOf(face, localJournal, uv);
          QRVIMapTransformation_var map;
          if (image && image->GetSurface() && face->GetSurface()) {
            if (!QRVZLPFace(GetSoftwareConfiguration(), face).IsPlanar() || (_freeForm && _useFreeForm)) {
              const short faceSign = SignIn(*_shell, *face), imageSign = SignIn(*resultShell, *image);
              if (!faceSign || !imageSign) ThrowTopOp(BadInput, QRV_HERE);
              const int sign = faceSign * imageSign * face->GetSign() * image->GetSign();
              if (FAILED(container->CreateMapTransformation(
                      face->GetSurface(), QRVTopTools::Get2DExactBoundingBox(face), image->GetSurface(),
                      QRVTopTools::Get2DExactBoundingBox(image), uv, sign, map)) ||
                  !map)
                ThrowMissing(QRV_HERE);
            } else {
              map = container->CreateMapTransformation(QRVMapRigidType);
              if (!map) ThrowMissing(QRV_HERE);
              if (HasConstraintEdges() && face == _workingFace)
                if (const int rank = _currentEdgesToMove.Locate(_workingEdge);
                    rank > 0 && rank <= static_cast<int>(_currentEdgeMaps.size()))
                  if (QRVIMapTransformation* given = _currentEdgeMaps[static_cast<std::size_t>(rank - 1)])
                    map->SetPlacement(given->GetPlacement());
            }
          }
          if (!map) continue;
          map->Attach(face);
          map->Attach(image);
          _outputMaps.push_back(map);

          for (QRVCell* edge : face->GetAllCells(1)) {
            if (_workingTearEdges.Contains(edge)) continue;
            QRVListPtrQRVFace faces;
            QRVTopTools::GetBnddFacesOnShell(edge, _shell, _workingBody, faces);
            if (faces.Size() != 2) continue;
            QRVFace* neighbour = faces[1] == face ? faces[2] : faces[1];
            if (seen.insert(neighbour).second) {
              pending.push_back(neighbour);
              continue;
            }
            QRVListPtrQRVIMapTransformation maps;
            container->GetMapObjects(neighbour, maps);
            QRVIMapTransformation* neighbourMap = nullptr;
            for (QRVIMapTransformation* candidate : maps)
              for (const QRVIMapTransformation_var& made : _outputMaps)
                if (!neighbourMap && made.Get() == candidate) neighbourMap = candidate;
            if (!neighbourMap) continue;
            QRVMathTransformation motion = neighbourMap->GetPlacement();
            if (!neighbourMap->IsKindOf(QRVMapRigidType) &&
                FAILED(
                    tools.GetInducedMathTransformation(neighbourMap, edge, neighbour, FoldToUnfold, motion)))
              continue;
            map->SetPlacement(motion);
            map->SetActivation(1);
          }
        }
        return S_OK;
      },
      QRV_HERE);
  for (auto map = _outputMaps.rbegin(); map != _outputMaps.rend(); ++map) (*map)->Close(0);
  if (FAILED(code)) {
    if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Throw(QRV_HERE);
    ThrowMissing(QRV_HERE);
  }
}
