#include "QRVShellUnfoldLayout.h"

#include <algorithm>

QRVShellUnfoldFace* QRVShellUnfoldLayout::Find(const QRVFace* face) {
  const auto found = std::ranges::find(faces, face, &QRVShellUnfoldFace::face);
  return found == faces.end() ? nullptr : &*found;
}

QRVShellUnfoldEdgeUse* QRVShellUnfoldLayout::Use(const QRVEdge* edge, const QRVFace* face) {
  const auto found =
      std::ranges::find_if(uses, [&](const auto& use) { return use.edge == edge && use.face == face; });
  return found == uses.end() ? nullptr : &*found;
}

bool QRVShellUnfoldLayout::IsOpened(const QRVEdge* edge) const {
  return std::ranges::find(opened, edge) != opened.end();
}
