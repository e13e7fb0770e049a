// One map per folded face of the shell unfold, from the face to its flat image: a develop map for a face
// that is not planar (and for every face of a free-form flattening), a rigid one for a plane. The faces
// are reached breadth first from the initial face without crossing a tear. A rigid map takes the motion
// that carries its face onto its image, wherever the run laid the flat shell (on a target plane, or moved
// onto the images of edges to move); a neighbour already reached gives its motion along their shared edge
// only to a map whose own motion cannot be read from its face and image.
#include <deque>
#include <set>

#include "QRVDomain.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVSurface.h"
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

// The frame at the first point, its first direction towards the second, its plane through the third.
bool FrameThrough(const QRVMathPoint& origin, const QRVMathPoint& first, const QRVMathPoint& second,
                  QRVMathAxis& frame) {
  QRVMathVector x = first - origin, z = x ^ (second - origin);
  if (FAILED(x.Normalize()) || FAILED(z.Normalize())) return false;
  frame = QRVMathAxis(origin, x, z ^ x, z);
  return true;
}

// The rigid motion that carries a planar face onto its planar image: three points of the face's surface,
// at the middle of its bounds and half its spans along u and v from there, onto the points of the image's
// surface at their parameters changed by uv. Exact for planes and a change of parameters that keeps
// lengths, which is what the unfolder gives a plane.
bool MotionOnto(const QRVFace& face, const QRVFace& image, const QRVMathTransformation2D& uv,
                QRVMathTransformation& motion) {
  const QRVSurface* surface = face.GetSurface();
  const QRVSurface* onto = image.GetSurface();
  if (!surface || !onto) return false;
  const QRVSurLimits bounds = QRVTopTools::Get2DExactBoundingBox(&face);
  const double lowU = bounds.GetLow().GetParamU(), highU = bounds.GetHigh().GetParamU();
  const double lowV = bounds.GetLow().GetParamV(), highV = bounds.GetHigh().GetParamV();
  const QRVMathPoint2D params[] = {
      {(lowU + highU) / 2, (lowV + highV) / 2}, {highU, (lowV + highV) / 2}, {(lowU + highU) / 2, highV}};
  QRVMathPoint folded[3], flat[3];
  for (int i = 0; i < 3; ++i) {
    folded[i] = surface->EvalPoint(QRVSurParam(params[i].GetX(), params[i].GetY()));
    const QRVMathPoint2D changed = uv * params[i];
    flat[i] = onto->EvalPoint(QRVSurParam(changed.GetX(), changed.GetY()));
  }
  QRVMathAxis from, to;
  if (!FrameThrough(folded[0], folded[1], folded[2], from) || !FrameThrough(flat[0], flat[1], flat[2], to))
    return false;
  motion = QRVMathTransformation(from, to);
  return true;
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
          bool ownMotion = false;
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
              // The flat image may lie anywhere: on a target plane, or moved onto the images of edges to
              // move. The map carries the face where it went; only when no motion can be read from the
              // face and its image does the initial face take the motion of the initial edge's map.
              QRVMathTransformation motion;
              if (MotionOnto(*face, *image, uv, motion)) {
                map->SetPlacement(motion);
                ownMotion = true;
              } else if (HasConstraintEdges() && face == _workingFace) {
                if (const int rank = _currentEdgesToMove.Locate(_workingEdge);
                    rank > 0 && rank <= static_cast<int>(_currentEdgeMaps.size()))
                  if (QRVIMapTransformation* given = _currentEdgeMaps[static_cast<std::size_t>(rank - 1)])
                    map->SetPlacement(given->GetPlacement());
              }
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
            // Across a crease between two planes the neighbour's motion is not this face's: a rigid map
            // keeps the motion read from its own image.
            if (!ownMotion) map->SetPlacement(motion);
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
