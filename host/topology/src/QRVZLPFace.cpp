/*
 * Reads what a face is for the sheet, top or bottom, from its attributes, tells whether its
 * surface is a plane or a cylinder within the face's limits, and makes a copy of the face on
 * another surface. The copy leaves the wrapped face as it is.
 */
#include "QRVZLPFace.h"

#include "QRVCanonicalForm.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"

namespace {
unsigned int SurfaceType(const QRVFace* face) {
  const QRVSurface* surface = face ? face->GetSurface() : nullptr;
  return surface ? QRVCanonicalSurfaceType(*surface, face->GetLimits()) : 0;
}
}  // namespace

unsigned short QRVZLPFace::GetQuality() const {
  if (!GetFace()) return None;
  const QRVList<QRVKBWAttribute*> attributes = GetFace()->GetAttributes();
  // The newest one speaks.
  for (int position = attributes.Size(); position >= 1; --position)
    if (const auto quality = dynamic_cast<const QRVZLPFaceQualityAttribute*>(attributes[position])) {
      const unsigned short value = quality->GetQuality();
      // The search ends at the newest quality even when its value is neither top nor bottom: older
      // ones are not consulted.
      return value == Top || value == Bottom ? value : static_cast<unsigned short>(None);
    }
  return None;
}

int QRVZLPFace::IsPlanar() const { return SurfaceType(GetFace()) == QRVTypeCode::Plane; }

int QRVZLPFace::IsCylindrical() const { return SurfaceType(GetFace()) == QRVTypeCode::Cylinder; }

// New loops with the same edges and signs, which stay right as long as the own normal keeps its sense.
QRVFace* QRVZLPFace::ChangeSurface(QRVSurface* surface, QRVKBWJournalList* journal) const {
  QRVFace* face = GetFace();
  if (!face || !surface) return nullptr;
  const QRVMathPoint point = face->GetOwnPoint();
  const QRVMathVector natural = surface->EvalNormal(surface->GetParam(point));
  // Compares the normals at one point of the face. If the new surface's is (0, 0, -1) and the
  // face's own (0, 0, 1), the product is -1 and so is the sign, which keeps the face's sense.
  const short sign = natural * face->GetOwnNormal(face->GetOwnParam()) < 0 ? -1 : 1;
  QRVFace* changed = face->GetFactory()->Make<QRVFace>();
  changed->SetSurface(*surface, sign);
  for (const QRVLoop* loop : face->GetLoops()) {
    QRVLoop* copy = face->GetFactory()->Make<QRVLoop>();
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      short inLoop;
      QRVEdge* edge = loop->GetEdge(position, &inLoop);
      // The edge itself goes into the new loop, so both faces share their edges.
      copy->AddCell(*edge, inLoop);
    }
    copy->SetLocation(loop->GetLocation());
    changed->AddLoop(*copy);
  }
  if (journal) journal->Report(QRVKBWJournal::Modification, face, changed);
  return changed;
}
