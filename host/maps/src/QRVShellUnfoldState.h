// What a shell unfolder holds: its inputs and anchors, its layout, and what a run made of them.
#pragma once

#include <map>
#include <optional>

#include "QRVShellUnfoldLayout.h"
#include "QRVTopShellUnfold.h"

struct QRVShellUnfoldImage {
  QRVFace* image = nullptr;
  QRVMathTransformation2D uv;
};

struct QRVShellUnfoldDistortion {
  double least = 1, greatest = 1, mean = 1;
};

struct QRVShellUnfoldState {
  QRVBody* body = nullptr;
  QRVShell* shell = nullptr;
  int method = 0;
  bool freeForm = false;

  QRVVertex* initialVertex = nullptr;
  QRVEdge* initialEdge = nullptr;
  QRVFace* initialFace = nullptr;
  QRVListPtrQRVEdge tears;
  std::optional<QRVMathPlane> target;

  QRVListPtrQRVBody wiresToMove, wireImages;
  QRVRawColldouble chainAngles;
  QRVListPtrQRVGeometry wireObjects;
  QRVListPtrQRVCell edgesToFix;
  QRVRawColldouble fixedEdgeAngles;

  QRVShellUnfoldLayout layout;
  std::map<const QRVFace*, QRVShellUnfoldImage> images;
  std::optional<QRVShellUnfoldDistortion> distortion;
};
