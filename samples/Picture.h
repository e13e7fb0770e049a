// A picture of bodies as the kernel meshes them: each body drawn in its own panel, seen from above at
// an angle, with flat shading, written as an SVG file.
#pragma once

#include <string>
#include <vector>

#include "QRVMathBox.h"

class QRVBody;

struct PicturePanel {
  std::string title;
  const QRVBody* body = nullptr;
  // Wires drawn over the body as lines between the ends of their edges, such as a stock sheet's outline.
  const QRVBody* outline = nullptr;
  // The body's tight box when it is known already: it sets how finely the body is meshed.
  QRVMathBox box = QRVMathBox();
};

// Writes the panels side by side at the same scale; false when the file cannot be written.
bool WritePicture(const std::vector<PicturePanel>& panels, const std::string& path);
