// The wrapper of a face: its quality, its shape, and a copy of it on another surface.
#pragma once

#include "QRVFace.h"
#include "QRVZLPCell.h"

class QRVKBWJournalList;
class QRVSurface;

class QRV_EXPORT QRVZLPFace : public QRVZLPCell {
 public:
  explicit QRVZLPFace(QRVSoftwareConfiguration* configuration = nullptr, QRVFace* face = nullptr)
      : QRVZLPCell(configuration, face) {}
  QRVFace* GetFace() const { return static_cast<QRVFace*>(GetObject()); }

  enum Quality { None = 0, Top = 1, Bottom = 2 };
  // What the face's quality attribute says, 0 without one. The attribute is found by its C++ class,
  // since the library's subclass registers an identifier of another parent.
  unsigned short GetQuality() const;
  // Also for a spline or swept surface of that shape.
  int IsPlanar() const;
  int IsCylindrical() const;
  // A new face on the surface, bounded by the same loops, with the sign on it that keeps the own normal.
  // The journal, which may be null, reports the face modified into it. Null without a face or surface.
  QRVFace* ChangeSurface(QRVSurface* surface, QRVKBWJournalList* journal) const;
};
