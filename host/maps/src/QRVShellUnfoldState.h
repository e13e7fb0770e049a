// What a shell unfolder holds: its inputs and anchors, its layout, and what a run made of them.
#pragma once

#include <optional>

#include "QRVShellUnfoldSteps.h"
#include "QRVTopShellUnfold.h"

struct QRVShellUnfoldState {
  QRVBody* body = nullptr;
  QRVShell* shell = nullptr;
  int method = 0;
  bool freeForm = false;

  QRVShellUnfoldStart given;
  std::vector<QRVEdge*> tears;
  std::optional<QRVMathPlane> target;

  QRVListPtrQRVBody wiresToMove, wireImages;
  QRVRawColldouble chainAngles;
  QRVListPtrQRVGeometry wireObjects;
  QRVListPtrQRVCell edgesToFix;
  QRVRawColldouble fixedEdgeAngles;

  // Made again whenever the start or the tears change.
  QRVShellUnfoldLayout layout;
  bool laidOut = false;

  // What the last run made.
  std::map<const QRVFace*, QRVShellUnfoldImage> images;
  std::optional<QRVShellUnfoldDistortion> distortion;
};
