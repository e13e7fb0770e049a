// Records of vertices that lie on a cell of the support skin, and their connection: two cuts that reach
// one top or bottom face from opposite sides, in the same way, are joined across it.
#include <ostream>

#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVSmBody.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

QRVSmVertexLyingOnInsideSupport::QRVSmVertexLyingOnInsideSupport(QRVVertex* vertex, QRVEdge* edge,
                                                                 const QRVMathDirection& direction,
                                                                 QRVCell* support)
    : QRVSmVertexLyingOnInside(vertex, edge, direction, 1), _support(support) {}

QRVSmVertexLyingOnInsideSupport::QRVSmVertexLyingOnInsideSupport(
    QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction, QRVCell* support, ComputeMode mode,
    RelimitMode relimit, double axialLength, double radialLength, unsigned char computeDirection)
    : QRVSmVertexLyingOnInside(vertex, edge, direction, mode, relimit, axialLength, radialLength,
                               computeDirection),
      _support(support) {}

HRESULT QRVSmVertexLyingOnInsideSupport::Stream(QRVKBWStream& stream) const {
  QRVSmVertexLyingOnInside::Stream(stream);
  stream.WriteULong(_support ? _support->GetPersistentTag() : 0);
  return S_OK;
}

HRESULT QRVSmVertexLyingOnInsideSupport::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  if (!factory) return S_OK;
  QRVSmVertexLyingOnInside::UnStream(stream, factory);
  std::uint32_t tag = 0;
  stream.ReadULong(tag);
  _support = dynamic_cast<QRVCell*>(factory->FindObjectFromTag(tag));
  return S_OK;
}

void QRVSmVertexLyingOnInsideSupport::DumpValues(QRVKBWOutput& output) const {
  QRVSmVertexLyingOnInside::DumpValues(output);
  if (_support) output << "Support " << _support->GetPersistentTag() << std::endl;
}

void QRVSmVertexLyingOnInsideSupport::CopySupportInto(QRVSmVertexLyingOnInsideSupport& copy) const {
  CopyInto(copy);
  copy._support = _support;
}

HRESULT QRVSmVertexLyingOnInsideSupport::GetInternalDirection(QRVSoftwareConfiguration* configuration,
                                                              QRVFace* face,
                                                              QRVMathDirection& direction) const {
  return QRVProtect(
      [&] {
        QRVEdge* edge = nullptr;
        short orientation = 2;
        QRVCrvParam param;
        const HRESULT found = GetSupportBoundEdge(configuration, face, edge, orientation, param);
        if (face && edge) {
          const QRVMathPoint point = edge->GetEdgeCurve()->Eval(param);
          QRVMathDirection normal;
          QRVSmBody(nullptr, configuration).GetNormalFace(point, face, normal);
          const QRVMathVector tangent = static_cast<double>(orientation) * edge->GetTangent(param);
          direction = normal ^ tangent;
        }
        return found;
      },
      QRV_HERE);
}

unsigned char QRVSmVertexLyingOnInsideSupport::IsNeedToConnnect(QRVSoftwareConfiguration* configuration,
                                                                QRVSmVertexLyingOnInsideSupport* other,
                                                                QRVCell*& common) const {
  common = nullptr;
  if (!other) return 0;
  const ComputeMode mode = GetMode(), otherMode = other->GetMode();
  QRVListPtrQRVCell mine, theirs;
  GetBoundingSupports(mine);
  other->GetBoundingSupports(theirs);
  for (QRVCell* cell : mine)
    if (theirs.Locate(cell)) {
      common = cell;
      break;
    }
  auto* face = dynamic_cast<QRVFace*>(common);
  if (!face || mode != otherMode || mode == Default) return 0;
  const double resolution = GetResolution();
  if (GetDirection() * other->GetDirection() <= resolution) return 0;
  QRVMathDirection into, otherInto;
  GetInternalDirection(configuration, face, into);
  other->GetInternalDirection(configuration, face, otherInto);
  return into * otherInto < resolution;
}
