// The wrapper of a shell, as a body holds it: adjacency is that body's.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVZLPGeometry.h"

class QRV_EXPORT QRVZLPShell : public QRVZLPGeometry {
 public:
  QRVZLPShell(QRVSoftwareConfiguration* configuration, QRVShell* shell, const QRVBody* body)
      : QRVZLPGeometry(configuration, shell), _body(body) {}
  QRVShell* GetShell() const { return static_cast<QRVShell*>(GetObject()); }

  enum Continuity { Sharp = 1, Smooth = 2 };
  // Its inner edges, each between two of its faces, that are sharp there; in the order of the walk.
  HRESULT GetSharpEdges(QRVListPtrQRVEdge& edges) const;
  // 2 when it has no sharp edge, 1 otherwise.
  int GetGlobalContinuity() const;
  // A new body of one wire per connected free border, each running with its face on its left; null
  // for a shell without free edges. The mode is accepted and ignored.
  QRVBody* GetBoundary(int mode = 10) const;

 private:
  const QRVBody* _body;
};
