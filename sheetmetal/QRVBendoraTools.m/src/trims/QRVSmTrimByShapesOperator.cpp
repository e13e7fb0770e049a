// The trim by shapes: its inputs, the compute step, the pairing of the shapes' shells, the result faces
// and their journal, the replay record and the dumps.
#include "QRVSmTrimByShapesOperator.h"

#include <ostream>

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"

namespace {
// Both constructors and the loader at the end use this one constant, so the id set on an operator
// and the id handed to Load cannot drift apart.
constexpr char operatorId[] = "QRVSmTrimByShapesOperator";
}  // namespace

// The loader builds the operator through this form; thickness, shapes body and face lists are then
// filled by ReadInputValues.
QRVSmTrimByShapesOperator::QRVSmTrimByShapesOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmRootTrimOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmTrimByShapesOperator::QRVSmTrimByShapesOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                     const double& thickness, QRVBody* bodyToTrim,
                                                     QRVBody* shapesBody)
    : QRVSmRootTrimOperator(factory, topData, bodyToTrim), _thickness(thickness), _shapesBody(shapesBody) {
  SetOperatorId(operatorId);
}

QRVSmTrimByShapesOperator::~QRVSmTrimByShapesOperator() {
  // The pointers are only dropped here; this destructor deletes none of the bodies they refer to.
  _shapesBody = nullptr;
  _shellResultBody = _healedShellBody = nullptr;
}

// Top and bottom faces pair by position: entry i of one list belongs with entry i of the other.
// The sizes are not compared here; CreateTrimByShapes returns E_FAIL when they differ.
void QRVSmTrimByShapesOperator::SetTopBottomFaces(const QRVListPtrQRVFace& topFaces,
                                                  const QRVListPtrQRVFace& bottomFaces) {
  _topFaces.RemoveAll();
  _bottomFaces.RemoveAll();
  _topFaces.Append(topFaces);
  _bottomFaces.Append(bottomFaces);
}

void QRVSmTrimByShapesOperator::GetTopBottomFaces(QRVListPtrQRVFace& topFaces,
                                                  QRVListPtrQRVFace& bottomFaces) const {
  topFaces.RemoveAll();
  bottomFaces.RemoveAll();
  topFaces.Append(_topFaces);
  bottomFaces.Append(_bottomFaces);
}

// Runs the trim against a scratch journal that dies with this call, while the net history for the
// caller is gathered in _ownJournal. That journal is inserted into the caller's only on success,
// so a failed trim inserts nothing there. Both a null result pointer and topData without a journal
// are accepted.
HRESULT QRVSmTrimByShapesOperator::CreateThick(const QRVTopData& topData, QRVBody** result) {
  if (result) *result = nullptr;
  std::unique_ptr<QRVKBWJournalList> scratch = GetLocalJournal();
  QRVTopData scratchData(GetSoftwareConfiguration(), scratch.get());
  // Must be set before CreateTrimByShapes runs, because GetResultTopBottomFaces reports into it
  // without testing it.
  _ownJournal = GetLocalJournal();
  QRVListPtrQRVFace bottoms, tops, singleBottoms, singleTops;
  QRVBody* body = nullptr;
  const HRESULT code = CreateTrimByShapes(scratchData, bottoms, tops, singleBottoms, singleTops, body);
  if (SUCCEEDED(code)) {
    AppendBottomTopLinkedFaces(bottoms, tops, singleBottoms, singleTops);
    if (QRVKBWJournalList* journal = topData.GetJournal()) InsertJournal(journal, std::move(_ownJournal));
  }
  if (result) *result = SUCCEEDED(code) ? body : nullptr;
  return code;
}

HRESULT QRVSmTrimByShapesOperator::CreateTrimByShapes(QRVTopData& topData, QRVListPtrQRVFace& bottoms,
                                                      QRVListPtrQRVFace& tops,
                                                      QRVListPtrQRVFace& singleBottoms,
                                                      QRVListPtrQRVFace& singleTops, QRVBody*& result) {
  bottoms.RemoveAll(), tops.RemoveAll(), singleBottoms.RemoveAll(), singleTops.RemoveAll();
  // These two lists are members, so they are emptied to keep faces of an earlier run out of this
  // run's journal.
  _createdFaces.RemoveAll();
  _createdFaceImages.RemoveAll();
  result = nullptr;
  QRVBody* bodyToTrim = GetBodyToTrim();
  if (!bodyToTrim || !_shapesBody || !GetFactory() || _topFaces.Size() != _bottomFaces.Size()) return E_FAIL;
  // The shapes body must be a skin: shells and nothing else.
  for (QRVDomain* domain : _shapesBody->GetDomains())
    if (!domain || domain->GetDimension() != 2) return E_FAIL;
  // A body with no domains passes the loop above untouched, so emptiness needs its own test.
  if (_shapesBody->GetDomainCount() == 0) return E_FAIL;

  // Bottom shells with the support of their first listed bottom face, and top shells.
  QRVListPtrQRVShell bottomShells, topShells;
  QRVRawCollint supports;
  for (QRVDomain* domain : _shapesBody->GetDomains()) {
    // The cast relies on the check above that every domain has dimension 2.
    auto* shell = static_cast<QRVShell*>(domain);
    for (QRVCell* cell : shell->GetCells()) {
      auto* face = dynamic_cast<QRVFace*>(cell);
      // The first cell found in either list decides the shell's side, and the scan stops there. A
      // shell with no listed face joins neither list and takes no part in the trim.
      if (face && _topFaces.Contains(face)) {
        topShells.Append(shell);
        break;
      }
      // Locate gives a position counted from 1, with 0 for absent, so k doubles as the test and as
      // the pair number kept in supports.
      if (const int k = face ? _bottomFaces.Locate(face) : 0) {
        bottomShells.Append(shell);
        supports.Append(k);
        break;
      }
    }
  }
  if (bottomShells.Size() != topShells.Size()) return E_FAIL;

  HRESULT code = S_OK;
  CuttingEdges cutting;
  QRVListPtrQRVFace touched;
  QRVListPtrQRVBody joints;
  // Working list of top shells not yet paired. Each match is removed from it, so one top shell
  // cannot serve two bottom shells.
  QRVListPtrQRVShell remaining = topShells;
  for (int i = 1; i <= bottomShells.Size() && SUCCEEDED(code); ++i) {
    // The pair number leads from a bottom shell to its top shell. If bottom shell 1 was recognised
    // by _bottomFaces[3], supports[1] is 3 and its partner is the remaining shell that contains
    // _topFaces[3]. A null top face skips the search and ends in E_FAIL.
    QRVFace* top = _topFaces[supports[i]];
    QRVShell* topShell = nullptr;
    for (int k = remaining.Size(); k >= 1 && top; --k)
      if (remaining[k]->Contains(top)) {
        topShell = remaining[k];
        remaining.RemovePosition(k);
        break;
      }
    if (!topShell) {
      code = E_FAIL;
      break;
    }
    CuttingEdges joint;
    QRVListPtrQRVFace faces;
    QRVBody* body = nullptr;
    code = CreateSupportJoint(topData.GetJournal(), bottomShells[i], topShell, joint, faces, body);
    if (FAILED(code)) break;
    // The joints of all pairs are merged into a single set of cutting data, so the body is split
    // once, after the loop, and not once per pair.
    cutting.edges.Append(joint.edges);
    cutting.sides.Append(joint.sides);
    cutting.supports.Append(joint.supports);
    cutting.domains.Append(joint.domains);
    for (QRVFace* face : faces)
      if (!touched.Contains(face)) touched.Append(face);
    joints.Append(body);
  }

  if (SUCCEEDED(code)) {
    QRVListPtrQRVBody pieceOfEdge, pieces;
    code = SplitBodyToTrim(topData, cutting, touched, pieceOfEdge, pieces);
    if (SUCCEEDED(code))
      code = CreateResultVolume(topData, touched, joints, cutting, pieceOfEdge, pieces, result);
    // A successful run may still leave result null; the four face lists then stay empty and the
    // success code is kept.
    if (SUCCEEDED(code) && result)
      code = GetResultTopBottomFaces(topData.GetJournal(), bottoms, tops, singleBottoms, singleTops);
    // The pieces are handed over as garbage whether or not the later steps succeeded.
    int red = 0, green = 5, blue = 10;
    AddGarbageBodies(pieces, "TrimBody", &red, &green, &blue);
  }
  // Reached on failure too, so joints built before a failing pair are also handed over. The early
  // returns above happen before any joint exists.
  int red = 0, green = 0, blue = 10;
  AddGarbageBodies(joints, "JointBody", &red, &green, &blue);
  // Hides a body that was set before a later step failed, so callers get a result only with a
  // success code.
  if (FAILED(code)) result = nullptr;
  return code;
}

// Each support face is followed to its image; a support whose bottom or top image is already paired
// elsewhere ends up typed but not linked.
HRESULT QRVSmTrimByShapesOperator::GetResultTopBottomFaces(QRVKBWJournalList* journal,
                                                           QRVListPtrQRVFace& bottoms,
                                                           QRVListPtrQRVFace& tops,
                                                           QRVListPtrQRVFace& singleBottoms,
                                                           QRVListPtrQRVFace& singleTops) {
  bottoms.RemoveAll(), tops.RemoveAll(), singleBottoms.RemoveAll(), singleTops.RemoveAll();
  // Images are looked up in the journal, so nothing can be followed without one.
  if (!journal) return E_FAIL;
  // created and images run in parallel: the input face at position i produced the image at
  // position i. kept holds faces that are their own image. All are reported after the pairing
  // loop.
  QRVListPtrQRVCell created, images, kept;
  QRVListPtrQRVFace demotedBottoms, demotedTops;
  // Returns the first image found for a face, or null when the face is null, has no image, or the
  // image is not a face.
  const auto imageOf = [&](QRVFace* face) -> QRVFace* {
    if (!face) return nullptr;
    QRVListPtrQRVCell found;
    FindNewCell(journal, QRVTypeCode::Face, face, found);
    auto* image = found.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(found[1]);
    if (!image) return nullptr;
    if (image == face) {
      kept.Append(face);
    } else {
      created.Append(face);
      images.Append(image);
    }
    ReportTransformation(face, image);
    return image;
  };
  if (_topFaces.Size() == _bottomFaces.Size())
    for (int i = 1; i <= _bottomFaces.Size(); ++i) {
      QRVFace* b = imageOf(_bottomFaces[i]);
      QRVFace* t = imageOf(_topFaces[i]);
      // With one image missing there is nothing to link, but the surviving face still gets its top
      // or bottom type.
      if (!b || !t) {
        if (t) singleTops.Append(t);
        if (b) singleBottoms.Append(b);
        continue;
      }
      if (demotedBottoms.Contains(b) || demotedTops.Contains(t)) {
        singleBottoms.Append(b);
        singleTops.Append(t);
        continue;
      }
      // Position 0 means the image is in no pair yet. When p and q are equal and not 0, the same
      // pair has come up again and nothing is added.
      const int p = bottoms.Locate(b), q = tops.Locate(t);
      // The pair already linked to one of the two images loses its other face to the single lists; the
      // shared image itself goes there below, once.
      if (q && !p) {
        // Example: B1-T1 is linked and B2-T1 arrives, so p is 0 and q is 1. B1 moves to the single
        // bottoms and the pair is removed; further down B2 and T1 become single as well. No link
        // is left, and the demoted lists remember all three.
        singleBottoms.Append(bottoms[q]);
        demotedBottoms.Append(bottoms[q]);
        bottoms.RemovePosition(q);
        tops.RemovePosition(q);
      }
      if (p && !q) {
        singleTops.Append(tops[p]);
        demotedTops.Append(tops[p]);
        bottoms.RemovePosition(p);
        tops.RemovePosition(p);
      }
      if (p != q) {
        singleBottoms.Append(b);
        demotedBottoms.Append(b);
        singleTops.Append(t);
        demotedTops.Append(t);
      } else if (!p) {
        bottoms.Append(b);
        tops.Append(t);
      }
    }
  // These reports go to _ownJournal, the one CreateThick passes on, and not to the journal the
  // images were read from.
  for (int i = 1; i <= created.Size(); ++i) _ownJournal->ReportCreation({created[i]}, images[i]);
  for (QRVCell* face : kept) _ownJournal->ReportKeeping(face);
  // Adds the faces recorded in the member lists as modifications, skipping null entries and faces
  // that did not change.
  if (_createdFaces.Size() == _createdFaceImages.Size())
    for (int i = 1; i <= _createdFaces.Size(); ++i)
      if (_createdFaces[i] && _createdFaceImages[i] && _createdFaces[i] != _createdFaceImages[i])
        _ownJournal->Report(QRVKBWJournal::Modification, _createdFaces[i], _createdFaceImages[i]);
  return S_OK;
}

void QRVSmTrimByShapesOperator::RequireDefinitionOfInputAndOutputObjects() {
  // The shapes body is declared as an input in addition to those the base class declares.
  AddInputObject(_shapesBody, Referred);
  AddInputTransformations(_shapesBody);
  QRVSmRootTrimOperator::RequireDefinitionOfInputAndOutputObjects();
}

// ReadInputValues reads these fields back in exactly this order, base class part first; a change
// here must be made there too.
void QRVSmTrimByShapesOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmRootTrimOperator::WriteInputValues(stream);
  StreamPreviewMode(stream);
  stream.WriteDouble(_thickness);
  StreamGeometry(stream, _shapesBody);
  StreamFaces(stream, _topFaces);
  StreamFaces(stream, _bottomFaces);
}

// The version reaches only the base reader, so the fields below are read the same way for every
// version. A new field would need a test on it to keep older records readable.
void QRVSmTrimByShapesOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmRootTrimOperator::ReadInputValues(stream, version);
  UnStreamPreviewMode(stream);
  stream.ReadDouble(_thickness);
  _shapesBody = UnStreamObject<QRVBody>(stream);
  UnStreamFaces(stream, _topFaces);
  UnStreamFaces(stream, _bottomFaces);
  // The faces go in pairs: a record whose lists cannot pair was not written by this operator.
  if (_topFaces.Size() != _bottomFaces.Size()) stream.Refuse("top and bottom faces that do not pair");
  // The name and colour only help to recognise the body when debugging.
  SetBodyName(_shapesBody, "Shapes Body");
  QRVKBWDebug::PutColor(_shapesBody, 15, 15, 0);
}

void QRVSmTrimByShapesOperator::Dump(QRVKBWOutput& output) {
  QRVSmRootTrimOperator::Dump(output);
  output << std::endl << "Thickness : " << _thickness << std::endl << std::endl << "Trim shapes Body : ";
  DumpGeometry(output, _shapesBody);
  // Besides printing, the dump recolours edges of the shapes body that have a carrier in the body
  // to trim, which shows where the two already touch.
  if (_shapesBody && GetBodyToTrim())
    for (QRVCell* edge : _shapesBody->GetAllCells(1))
      if (!edge->GetCarriers(GetBodyToTrim()).IsEmpty()) QRVKBWDebug::PutColor(edge, 15, 0, 0);
  output << std::endl
         << "Number of faces : " << _topFaces.Size() << std::endl
         << "  Top      Bottom " << std::endl;
  // The setter accepts lists of different sizes, so the table is printed only when they pair; the
  // count above is that of the top faces.
  if (_topFaces.Size() == _bottomFaces.Size())
    for (int i = 1; i <= _topFaces.Size(); ++i) {
      if (_topFaces[i])
        DumpGeometry(output, _topFaces[i], 0);
      else
        output << "No Top Face  ";
      output << "   ";
      if (_bottomFaces[i])
        DumpGeometry(output, _bottomFaces[i]);
      else
        output << "No Bottom Face\n";
    }
}

void QRVSmTrimByShapesOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmRootTrimOperator::DumpOutput(output);
  DumpOpenEdges(output, _shellResultBody);
}

// Load gets a factory function that makes the empty operator; Initialized is called only if an
// operator came back, and a null result is returned as it is.
QRVSmTrimByShapesOperator* QRVLoadQRVSmTrimByShapesOperator(QRVKBWStream& stream, void*, short version) {
  QRVSmTrimByShapesOperator* loaded = QRVSmInternalTopoOperator::Load<QRVSmTrimByShapesOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmTrimByShapesOperator(factory, topData);
      });
  if (loaded) loaded->Initialized();
  return loaded;
}
