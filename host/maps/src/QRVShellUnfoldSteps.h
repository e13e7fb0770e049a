// The steps of a shell unfold: the layout of the shell, its place in space, and the flat shell built
// from it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "QRVKBWJournalList.h"
#include "QRVShellUnfoldLayout.h"

class QRVGeoFactory;
class QRVMathPlane;
class QRVSoftwareConfiguration;
class QRVVertex;

// Where the layout starts: the vertex, the edge through it and the face along it that stay in place.
struct QRVShellUnfoldStart {
  QRVVertex* vertex = nullptr;
  QRVEdge* edge = nullptr;
  QRVFace* face = nullptr;
};

// The start that the given cells make complete on the shell: the first face of the shell, the first edge
// of the face through the vertex, the start vertex of the edge, where none is given. Null cells where the
// given ones do not lie on the shell.
QRVShellUnfoldStart QRVCompleteStart(const QRVShell& shell, const QRVShellUnfoldStart& given);

// Develops each face alone and places the faces breadth first from the start face, each by the rigid
// motion of the flat plane that matches a shared edge; opens the tears, and every further shared edge
// whose two images differ by more than the resolution. Faces that are not ruled keep no place. With
// `refuse`, a face that is not ruled throws "QRVSystemError_ERR_5021", and a ruled face that no matching
// edge reaches throws a QRVTopOpInError of the key "TopOpInTearingLeadsToNonConnexResult_ERR_7660"
// holding a body for each edge that cuts it off.
QRVShellUnfoldLayout QRVLayOutShell(QRVShell& shell, QRVFace& start, const std::vector<QRVEdge*>& tears,
                                    double resolution, bool refuse, QRVGeoFactory& factory,
                                    QRVSoftwareConfiguration* configuration);

// Throws the refusal above when a face of the layout has no place.
void QRVRefuseUnplaced(const QRVShellUnfoldLayout& layout, QRVGeoFactory& factory,
                       QRVSoftwareConfiguration* configuration);

// Puts the layout in space: the start vertex, the tangent of the start edge there and the own normal of
// the start face stay where they are; then, with a target plane that differs, the shortest motion lays
// it there. Fails (E_FAIL) when the start cannot be placed.
HRESULT QRVPlaceLayout(QRVShellUnfoldLayout& layout, const QRVShellUnfoldStart& start,
                       const QRVMathPlane* target);

// What the flat shell gives per face.
struct QRVShellUnfoldImage {
  QRVFace* image = nullptr;
  QRVMathTransformation2D uv;
};
struct QRVShellUnfoldDistortion {
  double least = 1, greatest = 1, mean = 1;
};
struct QRVShellUnfoldResult {
  QRVBody* body = nullptr;
  std::map<const QRVFace*, QRVShellUnfoldImage> images;
  QRVShellUnfoldDistortion distortion;
};

// One shell of planes, each face on a plane of its own that remembers its development, with the frame of
// the layout; the journal, when given, gets a modification per cell and a creation of both images of
// each opened edge from its two faces.
QRVShellUnfoldResult QRVBuildFlatShell(const QRVShellUnfoldLayout& layout, QRVGeoFactory& factory,
                                       QRVKBWJournalList* journal, int freezeMode);
