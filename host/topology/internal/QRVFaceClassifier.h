// Where points of a face's parameter plane lie against its loops: inside, outside, or on the border within
// a tolerance. The kernel's classifier of a face walks every edge for each point; this one files the
// pieces of the loops in a grid over the face's parameters once, and looks only at the pieces near the
// point and at those that a ray from it meets on its way out of the grid. Where that look cannot settle
// the answer, the kernel is asked, so that every answer is the kernel's:
//   - a point within half the tolerance of a piece is on the border;
//   - a point farther, yet within twice the tolerance and twice the largest gap or tolerance of the face's
//     edges and vertices, is the kernel's to place, as is a point inside the box of a curved piece, where
//     the piece's chord and its curve part;
//   - any other point is inside when the ray crosses the loops' chords an odd number of times: each
//     piece's box holds both its curve and its chord, so a point outside it sees the two alike.
// Only planar faces are filed, whose parameters measure lengths as the tolerances do; on other faces, and
// on those whose loops the kernel's wire explorer cannot walk in order, every point is the kernel's.
#pragma once

#include <memory>

class QRVFace;

class QRVFaceClassifier {
 public:
  enum class State { In, Out, On, Unknown };

  explicit QRVFaceClassifier(const QRVFace& face);
  // The face's classifier, made on first need and kept with the face's kernel twin until the face changes.
  static std::shared_ptr<const QRVFaceClassifier> Of(const QRVFace& face);
  ~QRVFaceClassifier();
  QRVFaceClassifier(const QRVFaceClassifier&) = delete;
  QRVFaceClassifier& operator=(const QRVFaceClassifier&) = delete;

  // The state of (u, v), a tolerance in the parameters.
  State Classify(double u, double v, double tolerance) const;
  // The same asked of the kernel's classifier of the face, edge by edge; Classify's reference.
  State KernelClassify(double u, double v, double tolerance) const;
  // How many of the points asked went to the kernel, and whether the face has a grid at all.
  long KernelAnswers() const;
  bool IsFiled() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};
