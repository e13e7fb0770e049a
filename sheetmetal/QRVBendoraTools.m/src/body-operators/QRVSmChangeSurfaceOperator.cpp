// The change of surface: each listed face is rebuilt on its new surface from its own boundary, with no
// boolean, and its shell is sewn again from the rebuilt faces and those it keeps.
#include "QRVSmChangeSurfaceOperator.h"

#include <memory>
#include <ostream>

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVVolume.h"

namespace {

constexpr char operatorId[] = "QRVSmChangeSurfaceOperator";

QRVListPtrQRVCell FacesOf(const QRVBody* body) { return body ? body->GetAllCells(2) : QRVListPtrQRVCell(); }

}  // namespace

QRVSmChangeSurfaceOperator::QRVSmChangeSurfaceOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                       QRVBody* body)
    : QRVSmInternalTopoOperator(factory, topData), _body(body) {
  SetOperatorId(operatorId);
}

// The body is only referred to, so the pointer is dropped and the body itself is left alone.
QRVSmChangeSurfaceOperator::~QRVSmChangeSurfaceOperator() { _body = nullptr; }

HRESULT QRVSmChangeSurfaceOperator::SetBody(QRVBody* body) {
  _body = body;
  return S_OK;
}

// Face and surface are paired by their position in the two lists. A refused call also drops the
// pairs set before: with 3 faces and 2 surfaces both lists end up empty and E_FAIL comes back.
HRESULT QRVSmChangeSurfaceOperator::SetFacesAndSurfaces(const QRVListPtrQRVFace& faces,
                                                        const QRVListPtrQRVSurface& surfaces) {
  _faces.RemoveAll();
  _surfaces.RemoveAll();
  if (faces.Size() != surfaces.Size()) return E_FAIL;
  _faces = faces;
  _surfaces = surfaces;
  return S_OK;
}

// Adds one pair behind those already set, which keeps the two lists equally long. A null surface
// is accepted here; ChangeFaceSurface refuses it later, and the face then keeps its old surface.
HRESULT QRVSmChangeSurfaceOperator::AddFaceAndSurface(QRVFace* face, QRVSurface* surface) {
  _faces.Append(face);
  _surfaces.Append(surface);
  return S_OK;
}

HRESULT QRVSmChangeSurfaceOperator::GetFacesAndSurfaces(QRVListPtrQRVFace& faces,
                                                        QRVListPtrQRVSurface& surfaces) const {
  faces = _faces;
  surfaces = _surfaces;
  return S_OK;
}

// Gives what the last RunOperator left in its working list: the faces that were listed but not
// rebuilt, including a listed face that no shell of the body holds.
HRESULT QRVSmChangeSurfaceOperator::GetNotModifiedFaces(QRVListPtrQRVFace& faces) const {
  faces = _notModifiedFaces;
  return S_OK;
}

// Every domain of the input goes into the one result: a shell or a lump with its listed faces rebuilt, the
// others as they are. A shell that cannot be sewn again leaves no result at all, since a body with a hole
// where a shell was would pass for a success; and a run that changed no face has no result either.
int QRVSmChangeSurfaceOperator::RunOperator() {
  // Cleared before the input is tested, so that a run that stops early does not show the leftovers
  // of the run before.
  _notModifiedFaces.RemoveAll();
  _notModifiedSurfaces.RemoveAll();
  if (!_body || !GetFactory()) return 0;

  // The steps on all shells write their history here first. It reaches the operator's own journal
  // only once the whole body has come out well.
  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), local.get());
  QRVSmBody tool(GetSoftwareConfiguration());
  QRVSmBody result(GetSoftwareConfiguration());
  if (FAILED(result.CreateByFactory(GetFactory()))) return 0;

  // The run works on copies, from which each rebuilt face is struck off. The input lists stay as
  // they were given, and what is left at the end is the answer of GetNotModifiedFaces.
  _notModifiedFaces = _faces;
  _notModifiedSurfaces = _surfaces;
  const int listed = _notModifiedFaces.Size();

  bool sewn = true;
  // The shell as it comes out: rebuilt, or the shell itself once nothing listed is left.
  auto change = [&](QRVShell* shell) -> QRVDomain* {
    QRVDomain* rebuilt = nullptr;
    // Three outcomes are told apart: a rebuilt domain is used; null with success means the list
    // has run empty and the old shell serves as it is; null with a failure clears sewn, which bars
    // the result as a whole.
    const HRESULT code = ChangeShellSurfaces(shell, tool, topData, rebuilt);
    if (rebuilt) return rebuilt;
    if (FAILED(code)) sewn = false;
    return shell;
  };

  for (QRVDomain* domain : _body->GetDomains()) {
    // After a failure the remaining domains are skipped, since the result will be thrown away
    // anyway.
    if (!domain || !sewn) continue;
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      result.Append(change(shell));
    } else if (dynamic_cast<QRVLump*>(domain)) {
      // Each volume of the lump keeps its rank, each of its shells rebuilt in order.
      QRVLump* lump = result.GetBody()->CreateLump();
      for (QRVCell* cell : domain->GetCells()) {
        auto* volume = dynamic_cast<QRVVolume*>(cell);
        if (!volume) continue;
        QRVVolume* rebuiltVolume = result.GetBody()->CreateVolume();
        // The lambda returns a general domain, so it is cast back to a shell before it can bound
        // the volume.
        for (QRVShell* boundary : volume->GetShells())
          if (QRVShell* outcome = dynamic_cast<QRVShell*>(change(boundary)))
            rebuiltVolume->AddShell(*outcome);
        lump->AddCell(*rebuiltVolume, 1);
      }
      result.Append(lump);
    } else {
      result.Append(domain);
    }
  }

  // Each success shortens the working list by one. With 3 faces listed and 1 left, 1 < 3 and the
  // body counts as changed; with all 3 left it does not.
  const bool changed = _notModifiedFaces.Size() < listed;
  QRVBody* body = result.GetBody();
  if (sewn && changed && body) {
    SetResult(body);
    // The local history must be carried over before ReportReplacedEdges runs, because that method
    // looks in the operator's journal to see which edges are reported already.
    AddOrderInJournal(local.get(), GetJournal(), _body, body);
    ReportReplacedEdges(local.get(), body);
  } else if (body) {
    // A body that does not become the result is taken out of the factory again, so a failed or
    // idle run leaves no stray body there.
    GetFactory()->Remove(body);
  }
  // The value is 0 on every path, so success has to be read from whether a result was set.
  return 0;
}

// The edges inside a solid are not among the cells that the body's report lists, yet the edges of a
// rebuilt face are replaced by those of its new boundary: each replaced edge is reported into its
// successors in the result, unless it is reported already.
void QRVSmChangeSurfaceOperator::ReportReplacedEdges(const QRVKBWJournalList* local, QRVBody* result) const {
  QRVKBWJournalList* journal = GetJournal();
  if (!journal || !local) return;
  for (QRVCell* edge : _body->GetAllCells(1)) {
    // An edge still present in the result was not replaced and needs no report.
    if (result->Contains(edge)) continue;
    QRVListPtrQRVKBWJournal reports;
    journal->SearchReportsAbout(edge, reports);
    if (!reports.IsEmpty()) continue;
    QRVListPtrQRVGeometry lasts;
    // The local journal holds the links written by ChangeFaceSurface, from an old edge over the
    // boundary and the laid wire to the rebuilt face. Only the end of that chain matters here.
    local->FindLasts(edge, lasts, QRVKBWAllOrders);
    QRVListPtrQRVCell successors;
    for (QRVGeometry* last : lasts)
      if (auto* cell = dynamic_cast<QRVCell*>(last); cell && cell != edge && result->Contains(cell))
        successors.Append(cell);
    if (successors.IsEmpty()) continue;
    QRVListPtrQRVCell old;
    old.Append(edge);
    Report(journal, QRVKBWJournal::Modification, old, successors);
  }
}

// Splits the shell into one body for each rebuilt face and a single body for all the others, then
// assembles them. A shell of 5 faces with 2 rebuilt gives 3 bodies to assemble.
HRESULT QRVSmChangeSurfaceOperator::ChangeShellSurfaces(QRVShell* shell, QRVSmBody& tool, QRVTopData& topData,
                                                        QRVDomain*& output) {
  output = nullptr;
  // Once every listed face is done, later shells are not taken apart at all. While something is
  // still listed, a shell without listed faces does go through the steps below, as one body of
  // kept faces.
  if (_notModifiedFaces.IsEmpty()) return S_OK;
  if (!shell) return E_FAIL;

  QRVListPtrQRVBody toAssemble;
  QRVListPtrQRVCell kept;
  QRVRawCollint keptSides;
  for (int position = 1; position <= shell->GetCellCount(); ++position) {
    short side = 1;
    // The side tells how the face is used in this shell. It goes along with the face in both
    // branches, so that the pieces fit together with the orientation they had.
    auto* face = dynamic_cast<QRVFace*>(shell->GetCell(position, &side));
    // Positions in these lists start at 1, which leaves 0 free to mean that the face is not
    // listed.
    const int listed = face ? _notModifiedFaces.Locate(face) : 0;
    QRVBody* changed = nullptr;
    // The return code is not needed: a null body says that the face could not be rebuilt. The face
    // then joins the kept ones on its old surface and stays in the not modified list.
    if (listed) ChangeFaceSurface(face, side, _notModifiedSurfaces[listed], tool, topData, changed);
    if (changed) {
      toAssemble.Append(changed);
      // Both lists lose the same position, or the later pairs would slip. With faces A, B, C and B
      // done, C moves to position 2 in the one list and its surface to position 2 in the other.
      _notModifiedFaces.RemovePosition(listed);
      _notModifiedSurfaces.RemovePosition(listed);
    } else if (face) {
      kept.Append(face);
      keptSides.Append(side);
    }
  }
  QRVBody* keptBody = nullptr;
  if (!kept.IsEmpty()) tool.CreateBody(GetFactory(), kept, keptSides, keptBody);
  if (keptBody) toAssemble.Append(keptBody);

  QRVBody* assembled = nullptr;
  // Assembling takes at least two bodies. A single one is already the whole shell and is used
  // directly.
  if (toAssemble.Size() >= 2) {
    CreateNewAssembleBodies(toAssemble, topData, &assembled);
  } else if (toAssemble.Size() == 1) {
    assembled = toAssemble[1];
    // The body now goes by the name of assembled, so it is taken off the list to keep it from
    // being registered as garbage twice.
    toAssemble.RemoveAll();
  }
  HRESULT code = E_FAIL;
  // More than one domain means that the pieces did not join into one shell, and that counts as a
  // failure just like no body at all.
  if (assembled && assembled->GetDomainCount() == 1) {
    output = assembled->GetDomain(1);
    code = S_OK;
  }
  // The output domain is shared by the result, which keeps it when these bodies go.
  AddGarbageBody(assembled, "Assemble Body");
  AddGarbageBodies(toAssemble, "Body ToAssemble");
  return code;
}

// The face's boundary is taken as a wire, laid on a skin made from the new surface, and closed
// into a shell on that surface. Each body on the way is registered as garbage before its check, so
// an early return does not lose track of it.
HRESULT QRVSmChangeSurfaceOperator::ChangeFaceSurface(QRVFace* face, short side, QRVSurface* surface,
                                                      QRVSmBody& tool, QRVTopData& topData,
                                                      QRVBody*& output) {
  output = nullptr;
  if (!face || !surface) return E_FAIL;

  QRVBody* initial = nullptr;
  QRVRawCollint sides;
  // The one-face body carries the side the face has in its shell, which makes it the reference for
  // the orientation test further down.
  sides.Append(side);
  QRVListPtrQRVCell cells;
  cells.Append(face);
  tool.CreateBody(GetFactory(), cells, sides, initial);
  AddGarbageBody(initial, "Initial Face Body");
  if (!initial) return E_FAIL;

  // Boundary and laying share a journal of their own. It is merged into the shell's journal only
  // on success, so a face that fails leaves no half history behind.
  auto boundaryJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData boundaryData(GetSoftwareConfiguration(), boundaryJournal.get());
  QRVBody* boundary = nullptr;
  HRESULT code = CreateBoundary(initial, nullptr, nullptr, boundaryData, &boundary);
  AddGarbageBody(boundary, "Boundary Body");
  // A step may report success and still give no body; that is turned into E_FAIL, so a null output
  // always comes with a failure code.
  if (FAILED(code) || !boundary) return FAILED(code) ? code : E_FAIL;

  // The skin is only a support to lay the wire on, and its making is not part of the history of
  // the old face.
  QRVTopData noJournal(GetSoftwareConfiguration(), nullptr);
  QRVBody* skin = nullptr;
  code = CreateSkin(surface, QRVBodyFreezeOff, surface->GetLimits(), noJournal, &skin);
  AddGarbageBody(skin, "Skin Body");
  if (FAILED(code) || !skin) return FAILED(code) ? code : E_FAIL;

  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  code = LayDownWire(boundary, skin, boundaryData, &laid, analysis);
  AddGarbageBody(laid, "LayDown Body");
  if (FAILED(code) || !laid) return FAILED(code) ? code : E_FAIL;

  // This journal is not merged. It is only searched below, to find which edge of the shell came
  // from which edge of the laid wire.
  auto shellJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData shellData(GetSoftwareConfiguration(), shellJournal.get());
  QRVBody* shellBody = nullptr;
  code = CreateShell(laid, surface, QRVBodyFreezeOff, shellData, &shellBody);
  if (shellBody) {
    // The new surface may have its normal on the other side than the old one. The shell is
    // compared with the initial face and inverted where they disagree, so that it can be sewn to
    // its neighbours.
    if (IsSameOrientationShellBody(initial, shellBody)) {
      output = shellBody;
    } else {
      QRVSmBody inverter(shellBody, GetSoftwareConfiguration());
      inverter.CreateInverseOrientationBody(output);
      // The inverted body takes the place of the first one, which becomes garbage. If the
      // inversion gives nothing, output stays null and the last line returns E_FAIL.
      AddGarbageBody(shellBody, "Shell Body");
    }
  }
  if (output && SUCCEEDED(code)) {
    if (QRVKBWJournalList* journal = topData.GetJournal()) {
      // The journal's ownership passes on here, so boundaryJournal is empty from now on.
      InsertJournal(journal, std::move(boundaryJournal));
      Report(journal, QRVKBWJournal::Modification, cells, FacesOf(output));
      // Adds the last link of the edge chain, from the laid wire to the finished shell. Without it
      // ReportReplacedEdges could not get from an old edge to one in the result.
      for (QRVCell* edge : laid->GetAllCells(1)) {
        QRVListPtrQRVCell images;
        FindNewCell(shellJournal.get(), QRVTypeCode::Edge, edge, images);
        if (images.IsEmpty()) continue;
        QRVListPtrQRVCell old;
        old.Append(edge);
        Report(journal, QRVKBWJournal::Modification, old, images);
      }
    }
  } else if (output) {
    // A body that came with a failure code is not handed out: it becomes garbage and the caller
    // sees null.
    AddGarbageBody(output, "Shell Body");
    output = nullptr;
  }
  return output ? code : (FAILED(code) ? code : E_FAIL);
}

void QRVSmChangeSurfaceOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << std::endl << "Input Body : ";
  DumpGeometry(output, _body, 1);
  output << "---> Input Faces " << std::endl;
  DumpFacesAndSurfaces(output, _faces, _surfaces);
  output << "<--- Input Faces " << std::endl;
}

void QRVSmChangeSurfaceOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  output << "---> Not Modified Faces " << std::endl;
  DumpFacesAndSurfaces(output, _notModifiedFaces, _notModifiedSurfaces);
  output << "<--- Not Modified  Faces " << std::endl;
}

void QRVSmChangeSurfaceOperator::DumpFacesAndSurfaces(QRVKBWOutput& output, const QRVListPtrQRVFace& faces,
                                                      const QRVListPtrQRVSurface& surfaces) const {
  output << std::endl << "Number of faces : " << faces.Size() << std::endl;
  output << "  Face      Surface" << std::endl;
  // The rows are read from both lists by one position, so lists of different lengths get the count
  // and the heading but no rows.
  if (faces.Size() != surfaces.Size()) return;
  for (int position = 1; position <= faces.Size(); ++position) {
    if (faces[position])
      DumpGeometry(output, faces[position], 0);
    else
      output << "No Face  ";
    output << "   ";
    if (surfaces[position])
      DumpGeometry(output, surfaces[position], 1);
    else
      output << "No Surface" << std::endl;
  }
}

// The surfaces are declared one by one as referred objects, because they are inputs that do not
// come with the body.
void QRVSmChangeSurfaceOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(_body);
  for (QRVSurface* surface : _surfaces)
    if (surface) AddInputObject(surface, Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The order of base values, body, faces and surfaces is the stream's layout; ReadInputValues has
// to read them in the same order.
void QRVSmChangeSurfaceOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::WriteInputValues(stream);
  StreamGeometry(stream, _body);
  StreamFaces(stream, _faces);
  StreamSurfaces(stream, _surfaces);
}

void QRVSmChangeSurfaceOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmInternalTopoOperator::ReadInputValues(stream, version);
  _body = UnStreamObject<QRVBody>(stream);
  if (_body) {
    SetBodyName(_body, "Input Body");
    QRVKBWDebug::PutColor(_body, 15, 15, 0);
  }
  UnStreamFaces(stream, _faces);
  UnStreamSurfaces(stream, _surfaces);
  // The surfaces go with the faces by position: lists that do not pair were not written by this operator.
  if (_faces.Size() != _surfaces.Size()) stream.Refuse("faces and new surfaces that do not pair");
}

QRVSmChangeSurfaceOperator* QRVLoadQRVSmChangeSurfaceOperator(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmChangeSurfaceOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        // The operator starts without a body, since ReadInputValues sets the body and both lists
        // from the stream.
        return new QRVSmChangeSurfaceOperator(factory, topData, nullptr);
      });
}

// ---- The public face.

QRVZLPChangeSurfaceOperatorImpl::~QRVZLPChangeSurfaceOperatorImpl() { delete _operator; }

// Faces and surfaces set on an earlier operator are lost with it and have to be set again.
void QRVZLPChangeSurfaceOperatorImpl::CreateOperator(QRVGeoFactory* factory, const QRVTopData& topData,
                                                     QRVBody* body) {
  delete _operator;
  // The operator's constructor takes the data by a reference that is not const, so it is given a
  // copy.
  QRVTopData data = topData;
  _operator = new QRVSmChangeSurfaceOperator(factory, data, body);
}

// Like the other forwarding setters, this gives E_FAIL until CreateOperator has been called.
HRESULT QRVZLPChangeSurfaceOperatorImpl::SetBody(QRVBody* body) {
  return _operator ? _operator->SetBody(body) : E_FAIL;
}

HRESULT QRVZLPChangeSurfaceOperatorImpl::SetFacesAndSurfaces(const QRVListPtrQRVFace& faces,
                                                             const QRVListPtrQRVSurface& surfaces) {
  return _operator ? _operator->SetFacesAndSurfaces(faces, surfaces) : E_FAIL;
}

HRESULT QRVZLPChangeSurfaceOperatorImpl::AddFaceAndSurface(QRVFace* face, QRVSurface* surface) {
  return _operator ? _operator->AddFaceAndSurface(face, surface) : E_FAIL;
}

QRVBody* QRVZLPChangeSurfaceOperatorImpl::GetBody() { return _operator ? _operator->GetBody() : nullptr; }

HRESULT QRVZLPChangeSurfaceOperatorImpl::GetFacesAndSurfaces(QRVListPtrQRVFace& faces,
                                                             QRVListPtrQRVSurface& surfaces) {
  // The lists are emptied first, so a caller without an operator gets empty lists and not its own
  // old content.
  faces.RemoveAll();
  surfaces.RemoveAll();
  return _operator ? _operator->GetFacesAndSurfaces(faces, surfaces) : E_FAIL;
}

HRESULT QRVZLPChangeSurfaceOperatorImpl::GetNotModifiedFaces(QRVListPtrQRVFace& faces) {
  faces.RemoveAll();
  return _operator ? _operator->GetNotModifiedFaces(faces) : E_FAIL;
}

// A missing operator also gives 0, so the caller has to look at GetResult to know whether there is
// a new body.
int QRVZLPChangeSurfaceOperatorImpl::Run() { return _operator ? _operator->Run() : 0; }

QRVBody* QRVZLPChangeSurfaceOperatorImpl::GetResult() { return _operator ? _operator->GetResult() : nullptr; }

// The caller gets an object made with new, whose destructor also deletes the operator inside it.
QRVZLPChangeSurfaceOperator* QRVCreateChangeSurfaceOperator(QRVGeoFactory* factory, const QRVTopData& topData,
                                                            QRVBody* body) {
  auto* made = new QRVZLPChangeSurfaceOperatorImpl();
  made->CreateOperator(factory, topData, body);
  return made;
}
