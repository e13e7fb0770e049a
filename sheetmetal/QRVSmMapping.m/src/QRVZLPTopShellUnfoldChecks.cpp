// The shell unfold's checks of its own result, its input and output checks for the modeler's checking
// tools, and its dumps.
//
// The result check compares, face by face, lengths on the folded face with the same lengths on its flat
// image: the sides of a plane's bounds, the flat length and the height of a cylinder, the profile and
// the sweep of an extrusion. Under "ZLPTopShellUnfoldCheckResult" every run drops a result that fails it.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "QRVDomain.h"
#include "QRVEnv.h"
#include "QRVKBWOutput.h"
#include "QRVLayDown.h"
#include "QRVMapFactory.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSurface.h"
#include "QRVTopShellUnfold.h"
#include "QRVTopTools.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "QRVZLPTopShellUnfoldTools.h"

using namespace QRVZLPShellUnfold;

namespace {

QRVSmCachedEnvSwitch checkResult("ZLPTopShellUnfoldCheckResult");

// The lay-down's analysis of a wire laid on its support within its tolerance, beside WhollyLaid.
constexpr int LaidWithinTolerance = 403;

// Below this many points the discretisation display says nothing.
constexpr int LeastDiscretisation = 10;

// The variable is read once, with -99 marking that it has not been read yet, so a later change in
// the environment goes unseen. A text of "25" gives 25, and "12x" gives 12. "4" is raised to 10,
// as is "abc", which has no digits and counts as 0.
int DiscretisationCount() {
  static int cached = -99;
  if (cached == -99) {
    const char* text = QRVGetEnv("ZLPTopShellUnfoldNbDiscretization");
    char* end = nullptr;
    const long value = text ? std::strtol(text, &end, 10) : 0;
    // When strtol finds no digits it leaves end at the start of the text, which tells an
    // unreadable value from a real number.
    cached = text && end != text ? static_cast<int>(value) : 0;
  }
  return cached < LeastDiscretisation ? LeastDiscretisation : cached;
}

unsigned int TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

// A folded face and the image the unfolder gave it, with the surface points of both at the same (u, v).
struct FacePair {
  // The pair holds references only, so it must not outlive the faces and surfaces it was made
  // from.
  const QRVFace& face;
  const QRVFace& image;
  const QRVSurface& surface;
  const QRVSurface& imageSurface;
  // It takes the parameters of the folded face to those of its image.
  QRVMathTransformation2D uv;

  QRVMathPoint Folded(double u, double v) const { return surface.EvalPoint({u, v}); }
  // The image surface has its own parameters, so (u, v) goes through the 2D transformation first.
  // With a shift of (5, 0), the folded point at (1, 2) is compared with the image point at (6, 2).
  QRVMathPoint Flat(double u, double v) const {
    const QRVMathPoint2D mapped = uv * QRVMathPoint2D(u, v);
    return imageSurface.EvalPoint({mapped.GetX(), mapped.GetY()});
  }
};

// The name of a face for the messages.
std::string Named(const QRVFace& face) { return "Face_" + std::to_string(face.GetPersistentTag()); }

// Judges pairs of lengths and explains the ones that differ. With a null output it still judges
// but writes nothing.
class LengthCheck {
 public:
  LengthCheck(double resolution, QRVKBWOutput* output) : _resolution(resolution), _output(output) {}

  // Passes when the lengths differ by the resolution at most.
  bool Compare(double fold, double flat, const FacePair& pair, const char* what, const char* foldLabel,
               const char* flatLabel) {
    const double difference = flat - fold;
    // Both signs are tested, so a flat length that is too short fails like one that is too long.
    // With a resolution of 0.001, a folded 100 passes against 100.0005 and fails against 100.002.
    // A difference that is not a number fails as well, since neither comparison holds.
    if (-_resolution <= difference && difference <= _resolution) return true;
    if (_output)
      *_output << "The flat " << what << " isn't good between the fold face " << Named(pair.face)
               << " and  the unfold face " << Named(pair.image) << " " << foldLabel << " = " << fold << " "
               << flatLabel << " = " << flat << std::endl;
    return false;
  }

 private:
  double _resolution;
  QRVKBWOutput* _output;
};

bool CheckPlane(const FacePair& pair, const QRVSurLimits& bounds, LengthCheck& check) {
  double ul = 0, uh = 0, vl = 0, vh = 0;
  bounds.GetExtremities(ul, uh, vl, vh);
  // The first corner is repeated at the end so that the fourth side closes the rectangle without a
  // special case. On a plane with unit axes, bounds of 0 to 4 in u and 0 to 3 in v give sides of
  // 4, 3, 4 and 3.
  const double corners[5][2] = {{ul, vl}, {uh, vl}, {uh, vh}, {ul, vh}, {ul, vl}};
  bool passed = true;
  for (int side = 0; side < 4; ++side) {
    const auto& [u0, v0] = corners[side];
    const auto& [u1, v1] = corners[side + 1];
    // The comparison stands to the left of the && so that it runs for each side even after one has
    // failed, and each bad side gets its message.
    passed = check.Compare(pair.Folded(u0, v0).DistanceTo(pair.Folded(u1, v1)),
                           pair.Flat(u0, v0).DistanceTo(pair.Flat(u1, v1)), pair, "length", "Fold Length",
                           "Flat Length") &&
             passed;
  }
  return passed;
}

bool CheckCylinder(const FacePair& pair, const QRVSurLimits& bounds, LengthCheck& check) {
  double ul = 0, uh = 0, vl = 0, vh = 0;
  bounds.GetExtremities(ul, uh, vl, vh);
  const double vm = (vl + vh) / 2;
  QRVMathVector du, dv;
  // On a cylinder the derivative along u has a constant norm, so one evaluation times the u range
  // is the arc length. With an angle as u and a radius of 10, a quarter turn gives 10 x 1.5708 =
  // 15.708. The flat side is a plain distance, since the arc unrolls into a segment.
  pair.surface.EvalFirstDeriv({ul, vm}, du, dv);
  const bool length = check.Compare((uh - ul) * du.Norm(), pair.Flat(ul, vm).DistanceTo(pair.Flat(uh, vm)),
                                    pair, "length", "Fold Length", "Flat Length");
  // Along v the cylinder is straight, so the distance between the two ends is the true height on
  // the folded side too.
  const bool height = check.Compare(pair.Folded(ul, vl).DistanceTo(pair.Folded(ul, vh)),
                                    pair.Flat(ul, vl).DistanceTo(pair.Flat(ul, vh)), pair, "dimension",
                                    "Fold dimension", "Flat dimension");
  return length && height;
}

// An extrusion C(u) + v D: the profile between the face's u bounds unrolls into a segment, and the sweep
// keeps its height.
bool CheckExtrusion(const FacePair& pair, const QRVSurLimits& bounds, LengthCheck& check) {
  const auto* extrusion = dynamic_cast<const QRVExtrusion*>(&pair.surface);
  // A surface that is not itself an extrusion, or has no profile curve, fails without any length
  // being compared and without a message.
  if (!extrusion || !extrusion->GetProfile()) return false;
  double ul = 0, uh = 0, vl = 0, vh = 0;
  bounds.GetExtremities(ul, uh, vl, vh);
  // The length is measured along the curve, because the distance between its ends would be shorter
  // for any bent profile.
  const double profile = extrusion->GetProfile()->GetLength(QRVCrvLimits(ul, uh));
  const bool length = check.Compare(profile, pair.Flat(ul, vl).DistanceTo(pair.Flat(uh, vl)), pair, "length",
                                    "Fold Length", "Flat Length");
  // The v range is taken as the folded height, which relies on D having unit length. A range from
  // -5 to 20 gives 25, and the flat point is then taken at vl + 25.
  const double sweep = std::abs(vh - vl);
  const bool height = check.Compare(sweep, pair.Flat(ul, vl).DistanceTo(pair.Flat(ul, vl + sweep)), pair,
                                    "dimension", "Fold dimension", "Flat dimension");
  return length && height;
}

}  // namespace

// Only this query reads the switch. CheckResult does not look at it, so CheckOutput compares the
// lengths whether it is on or off.
bool l_QRVZLPTopShellUnfold::ChecksResults() { return checkResult.IsOn(); }

// Without the exact unfolder or a working body there is nothing to compare, and that counts as
// passed. The loop goes on after a failure so that the output names the bad faces together, and
// one failure is enough to fail the whole result.
int l_QRVZLPTopShellUnfold::CheckResult(QRVKBWOutput* output) const {
  if (!UsesExactUnfolder() || !_workingBody) return CheckPassed;
  LengthCheck check(GetResolution(), output);
  int answer = CheckPassed;
  for (QRVCell* cell : _workingBody->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVSurface* surface = face->GetSurface();
    if (!surface) continue;
    const QRVSurface* kind = surface;
    const unsigned int kinds[3] = {QRVTypeCode::Plane, QRVTypeCode::Cylinder, QRVTypeCode::Extrusion};
    const auto isChecked = [&](const QRVSurface* s) {
      for (const unsigned int code : kinds)
        if (s->IsATypeOf(code)) return true;
      return false;
    };
    // A surface of another kind is judged by its reference surface when it has one. Faces that
    // still match none of the three kinds are skipped, so a pass says nothing about them.
    if (!isChecked(kind) && surface->GetReferenceSurface()) kind = surface->GetReferenceSurface();
    if (!isChecked(kind)) continue;

    QRVMathTransformation2D uv;
    const QRVFace* image = _unfolder->GetImage(face, uv);
    if (!image || !image->GetSurface()) {
      // A face of a checked kind without an image fails the result, though no length can be
      // compared and no message is written.
      answer = CheckFailed;
      continue;
    }
    // The pair keeps the face's own surface even when the kind came from its reference surface;
    // the kind only selects which comparison runs.
    const FacePair pair{*face, *image, *surface, *image->GetSurface(), uv};
    // The lengths are measured over the face's exact bounds in parameter space, as the surface
    // itself may extend well beyond the face.
    const QRVSurLimits bounds = QRVTopTools::Get2DExactBoundingBox(face);
    bool passed = true;
    if (kind->IsATypeOf(QRVTypeCode::Plane))
      passed = CheckPlane(pair, bounds, check);
    else if (kind->IsATypeOf(QRVTypeCode::Cylinder))
      passed = CheckCylinder(pair, bounds, check);
    else
      passed = CheckExtrusion(pair, bounds, check);
    if (!passed) answer = CheckFailed;
  }
  return answer;
}

// Whether the constraint wire lies on the support: the edges to fix, else the computed images of the
// edges to move.
bool l_QRVZLPTopShellUnfold::ConstraintWiresLieOn(QRVBody* support, bool forOutput) {
  // With no constraint, a result has nothing to violate and passes. For the input check the same
  // case falls through, and an empty edge list answers false.
  if (!HasConstraintEdges() && forOutput) return true;
  const QRVListPtrQRVCell& edges = !_edgesToFix.IsEmpty() ? _edgesToFix : _computedImageEdges;
  if (edges.IsEmpty() || !support) return false;
  // The edges are gathered into a temporary wire body, each with orientation 1, because the
  // lay-down works on a body. It is removed again below.
  QRVBody* wire = GetFactory()->CreateBody();
  QRVDomain* domain = wire->CreateWire();
  for (QRVCell* edge : edges) domain->AddCell(*edge, 1);
  wire->AddDomain(*domain);
  // The lay-down gets its own journal and data, so its entries do not mix with the journal of this
  // operator.
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), &journal);
  // Starting from partly laid means that a lay-down which fails before giving its analysis answers
  // false.
  int analysis = QRVLayDownOperator::PartlyLaid;
  QRVBody* laid = nullptr;
  QRVProtect(
      [&] {
        QRVLayDownOperator layDown(GetFactory(), &topData, wire, support, 1);
        layDown.Run();
        analysis = layDown.GetAnalysis();
        laid = layDown.GetResult();
        return S_OK;
      },
      QRV_HERE);
  // A failed lay-down is already expressed by the answer, so its error is cleared and not left for
  // an unrelated caller to find.
  QRVError::QRVCleanLastError();
  Remove(laid);
  Remove(wire);
  return analysis == QRVLayDownOperator::WhollyLaid || analysis == LaidWithinTolerance;
}

// The bodies are removed before the lists are emptied, since the lists are what names them.
// Emptying also lets the method be called twice, as happens when a rebuild is followed by the
// destructor.
void l_QRVZLPTopShellUnfold::ClearDiscretisation() {
  for (QRVBody* body : _discretisation) Remove(body);
  for (QRVBody* body : _imageDiscretisation) Remove(body);
  _discretisation.RemoveAll();
  _imageDiscretisation.RemoveAll();
}

// Old samples are cleared first, so a repeated call does not double them. When there are no
// constraint objects, both lists end up empty.
void l_QRVZLPTopShellUnfold::RebuildDiscretisation() {
  ClearDiscretisation();
  if (_constraintObjects.empty()) return;
  const int points = DiscretisationCount();
  for (std::size_t rank = 0; rank < _constraintObjects.size(); ++rank)
    AppendDiscretisation(static_cast<int>(rank) + 1, points);
}

// The platform's answer is kept unless the constraint wires cannot be built or do not lie on the
// target body. Without constraint edges the check ends right after the preparation.
int l_QRVZLPTopShellUnfold::CheckInput(QRVKBWOutput& output) {
  int answer = QRVTopOperator::CheckInput(output);
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  const HRESULT code = QRVProtect(
      [&] {
        if (!_inputBody) {
          // When no input body was set, the first declared input is taken, because the preparation
          // needs one.
          const QRVListPtrQRVBody inputs = GetInputBodies();
          if (!inputs.IsEmpty()) _inputBody = inputs[1];
        }
        if (!Prepare(*journal)) output << " l_QRVZLPTopShellUnfold::RunInit() fialure " << std::endl;
        if (!HasConstraintEdges()) return S_OK;
        // The wires are built before they are tested, since the test lays down the image edges. A
        // negative return means that they could not be built.
        if (BuildConstraintWires(*journal) < 0) {
          output << "KO :  The image wires cannot be build " << std::endl;
          answer = CheckFailed;
        } else if (!ConstraintWiresLieOn(_targetBody, false)) {
          output << "KO :  The image wires aren't in the target plane " << std::endl;
          answer = CheckFailed;
        } else {
          output << "OK :  The image wires are in the target plane " << std::endl;
        }
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) {
    output << " l_QRVZLPTopShellUnfold::RunInit() failure " << std::endl;
    QRVError::QRVCleanLastError();
  }
  return answer;
}

int l_QRVZLPTopShellUnfold::CheckOutput(QRVKBWOutput& output) {
  const int platform = QRVTopOperator::CheckOutput(output);
  QRVBody* result = GetResult();
  // Without a result there is nothing more to look at, and a failure already found by the platform
  // is returned without further tests.
  if (!result || platform == CheckFailed) return platform;
  const HRESULT code = QRVProtect(
      [&] {
        const QRVIMapFactory_var container = QRVCreateMapContainer(GetFactory(), GetSoftwareConfiguration());
        if (!container) ThrowMissing(QRV_HERE);
        for (QRVCell* face : result->GetAllCells(2)) {
          QRVListPtrQRVIMapTransformation maps;
          container->GetMapObjects(face, maps);
          // One map object per result face is the expected state. Faces with none or with several
          // are written out, but they do not change the answer.
          if (maps.Size() == 1) continue;
          output << face->GetTypeName() << "_" << face->GetPersistentTag()
                 << (maps.IsEmpty() ? " has no attached object." : " has too much attached object.")
                 << std::endl;
        }
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) {
    output << " l_QRVZLPTopShellUnfold::RunInit() failure " << std::endl;
    QRVError::QRVCleanLastError();
  }
  // The samples are made only when there are none, so repeated checks reuse the same bodies.
  if (_discretisation.IsEmpty()) RebuildDiscretisation();
  // The wires are tested before the lengths, and a result that is off its wires returns at once,
  // without a length comparison.
  if (!ConstraintWiresLieOn(result, true)) {
    output << "KO :  The unfolded result in NOT on target image wires" << std::endl;
    return CheckFailed;
  }
  output << "OK :  The unfolded result in on target image wires " << std::endl;
  // The length messages are collected in a string first and copied to the output only when the
  // check fails.
  std::ostringstream text;
  QRVKBWOutput faces(text);
  const int checked = CheckResult(&faces);
  if (checked == CheckFailed) output << text.str();
  return checked;
}

// The qualified call goes straight to the base class, so the ValidateTopOutput of this class, with
// its own trace lines, does not run as part of it.
int l_QRVZLPTopShellUnfold::ValidateOutput() {
  QRVKBWOutput& output = QRVKBWOutput::GetOut();
  output << "-> l_QRVZLPTopShellUnfold::ValidateOutput " << std::endl;
  const int valid = l_QRVZLPTopOperator::ValidateTopOutput();
  output << (valid ? " l_QRVZLPTopShellUnfold::ValidateOutput OKAY"
                   : " l_QRVZLPTopShellUnfold::ValidateOutput KO")
         << std::endl;
  output << "l_QRVZLPTopShellUnfold::ValidateOutput <-" << std::endl;
  return valid;
}

int l_QRVZLPTopShellUnfold::ValidateTopOutput() {
  QRVKBWOutput& output = QRVKBWOutput::GetOut();
  output << "-> l_QRVZLPTopShellUnfold::ValidateTopOutput " << std::endl;
  // The qualified name is needed here: an unqualified call would come back to this same method
  // without end.
  const int valid = l_QRVZLPTopOperator::ValidateTopOutput();
  output << (valid ? " l_QRVZLPTopShellUnfold::ValidateTopOutput OKAY"
                   : " l_QRVZLPTopShellUnfold::ValidateTopOutput KO")
         << std::endl;
  output << "l_QRVZLPTopShellUnfold::ValidateTopOutput <-" << std::endl;
  return valid;
}

void l_QRVZLPTopShellUnfold::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << "Input Body : Body_" << TagOf(_inputBody) << std::endl;
  if (_invariantPoint) output << "Invariant Point : Body_" << TagOf(_invariantPoint) << std::endl;
  if (_referenceWire) output << "Reference Wire : Body_" << TagOf(_referenceWire) << std::endl;
  for (const QRVBody* wire : _tearWires) output << "Tear Wire : Body_" << TagOf(wire) << std::endl;
  if (_initialVertex) output << "Input Vertex : Vertex_" << TagOf(_initialVertex) << std::endl;
  if (_initialEdge) output << "Input Edge : Edge_" << TagOf(_initialEdge) << std::endl;
  if (_initialFace) output << "Input Face : Face_" << TagOf(_initialFace) << std::endl;
  output << "Tear Edges : " << _tearEdges.Size() << std::endl;
  for (const QRVEdge* edge : _tearEdges) output << "Edge_" << TagOf(edge) << std::endl;
  output << "Side = "
         << (_side == 1   ? "QRVSideLeft"
             : _side == 2 ? "QRVSideUnknown"
                          : "QRVSideRight")
         << std::endl;
  output << "Free form computation: " << (_freeForm ? "TRUE" : "FALSE") << std::endl;
  output << "Distortion computation: " << (_distortionRequested ? "TRUE" : "FALSE") << std::endl;
  output << "Distorsion type: " << _distortionType << std::endl;
  output << "Edges To Fix : " << _edgesToFix.Size() << std::endl;
  for (const QRVCell* edge : _edgesToFix) output << "Edge_" << TagOf(edge) << std::endl;
  if (_targetPlane) {
    const QRVMathPoint& o = _targetPlane->GetOrigin();
    const QRVMathDirection n = _targetPlane->GetNormal();
    output << "Target Plane : (" << o.GetX() << ", " << o.GetY() << ", " << o.GetZ() << ") normal ("
           << n.GetX() << ", " << n.GetY() << ", " << n.GetZ() << ")" << std::endl;
  } else {
    output << "Target Plane : No Target Plane " << std::endl;
  }
  output << "Edges To Move : " << _edgesToMove.Size() << std::endl;
  // Maps are shown beside edges only when there are as many of one as of the other, because
  // position is the only link between them.
  const bool paired = static_cast<int>(_edgeMaps.size()) == _edgesToMove.Size();
  for (int rank = 1; rank <= _edgesToMove.Size(); ++rank) {
    output << "Edge_" << TagOf(_edgesToMove[rank]) << std::endl;
    if (!paired) continue;
    // Ranks count from 1 in the edge list, while the maps sit in a vector counted from 0, hence
    // the minus one.
    const QRVIMapTransformation* map = _edgeMaps[static_cast<std::size_t>(rank - 1)];
    output << "    Transformation_" << (map ? map->GetPersistentTag() : 0) << std::endl;
    // The image list can be shorter than the edge list, for instance after SetEdgesToMove has
    // emptied it; the tag is then shown as 0.
    output << "    ImageEdge_" << (rank <= _imageEdges.Size() ? TagOf(_imageEdges[rank]) : 0) << std::endl;
  }
  if (_imageBody) output << "Image Body : Body_" << TagOf(_imageBody) << std::endl;
}

// Shows the state after a run: the working objects, the image of each face, the moved edges and
// wires, and last the border continuity check, which writes to the same output.
void l_QRVZLPTopShellUnfold::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
  output << "- Initial location objects :" << std::endl;
  output << "Initial Vertex : "
         << (_workingVertex ? "Vertex_" + std::to_string(TagOf(_workingVertex)) : "NULL") << std::endl;
  output << "Initial Edge : " << (_workingEdge ? "Edge_" + std::to_string(TagOf(_workingEdge)) : "NULL")
         << std::endl;
  output << "Initial Face : " << (_workingFace ? "Face_" + std::to_string(TagOf(_workingFace)) : "NULL")
         << std::endl;
  output << "- Tear Edges :" << std::endl;
  for (int rank = 1; rank <= _workingTearEdges.Size(); ++rank)
    output << " [" << rank << "] Edge_" << TagOf(_workingTearEdges[rank]) << std::endl;
  if (_workingBody) {
    for (QRVCell* cell : _workingBody->GetAllCells(2)) {
      QRVMathTransformation2D uv;
      // Without an unfolder each face is reported as not transformed, so the dump also works when
      // no unfold took place.
      const QRVFace* image = _unfolder ? _unfolder->GetImage(static_cast<QRVFace*>(cell), uv) : nullptr;
      if (!image) {
        output << "Face_" << TagOf(cell) << " is not transformed." << std::endl;
        continue;
      }
      // The transformation is read off from three points: the image of (0, 0) is the shift, and
      // the images of (1, 0) and (0, 1) minus that shift are the columns. A quarter turn with a
      // shift of (5, 2) sends them to (5, 2), (5, 3) and (4, 2), which prints as (0, -1; 1, 0) +
      // (5, 2).
      const QRVMathPoint2D origin = uv * QRVMathPoint2D(0, 0), u = uv * QRVMathPoint2D(1, 0),
                           v = uv * QRVMathPoint2D(0, 1);
      output << "Face_" << TagOf(cell) << " is transformed into Face_" << TagOf(image) << std::endl;
      output << "with 2D Transformation : (" << u.GetX() - origin.GetX() << ", " << v.GetX() - origin.GetX()
             << "; " << u.GetY() - origin.GetY() << ", " << v.GetY() - origin.GetY() << ") + ("
             << origin.GetX() << ", " << origin.GetY() << ")" << std::endl;
    }
  }
  // The pairs are printed by position, so they are left out when the two lists differ in length.
  if (_computedImageEdges.Size() == _currentEdgesToMove.Size() && !_currentEdgesToMove.IsEmpty()) {
    output << "Edges To Move : " << std::endl;
    for (int rank = 1; rank <= _currentEdgesToMove.Size(); ++rank)
      output << "Edge_" << TagOf(_currentEdgesToMove[rank]) << "    Edge_" << TagOf(_computedImageEdges[rank])
             << std::endl;
  }
  // Each wire has two angles, stored one after the other: wire 3 reads entries 5 and 6. The block
  // is skipped unless the list sizes agree with that layout.
  if (_wireImages.Size() == _wiresToMove.Size() && _chainAngles.Size() == 2 * _wiresToMove.Size()) {
    output << "Wires To Move : " << _wiresToMove.Size() << std::endl;
    output << "WiresToMove    WiresImage    StartAngle    EndAngle" << std::endl;
    for (int rank = 1; rank <= _wiresToMove.Size(); ++rank)
      output << "Body_" << TagOf(_wiresToMove[rank]) << "    Body_" << TagOf(_wireImages[rank]) << "    "
             << _chainAngles[2 * rank - 1] << "     " << _chainAngles[2 * rank] << std::endl;
    output << "Discretization Bodies : " << _discretisation.Size() << std::endl;
    for (const QRVBody* body : _discretisation) output << "Body_" << TagOf(body) << std::endl;
    output << "Image Discretization Bodies : " << _imageDiscretisation.Size() << std::endl;
    for (const QRVBody* body : _imageDiscretisation) output << "Body_" << TagOf(body) << std::endl;
  }
  CheckBorderContinuity(output);
}

// The sample points of one chain and of its image, for display.
void l_QRVZLPTopShellUnfold::AppendDiscretisation(int rank, int points) {
  // The rank counts from 1, as in the lists, and is shifted for the vector. A null constraint or a
  // failed sampling adds nothing to either list.
  const QRVIMapChainConstraint_var constraint = _constraintObjects[static_cast<std::size_t>(rank - 1)];
  if (!constraint) return;
  QRVListPtrQRVBody samples, images;
  if (FAILED(constraint->GetDiscretization(points, samples, images))) return;
  _discretisation.Append(samples);
  _imageDiscretisation.Append(images);
}

namespace {

constexpr double ContinuityTolerance = 0.0087266463;  // half a degree
constexpr double Degrees = 180 / 3.14159265358979323846;

// The corner of two border edges at a vertex: sharp or smooth, the turn from the first edge to the second
// about the first face's normal, and the angle between the two faces' normals.
struct Corner {
  const QRVVertex* vertex = nullptr;
  const QRVEdge* first = nullptr;
  const QRVEdge* second = nullptr;
  bool sharp = false;
  // Both are held in radians and turned into degrees only when written.
  double angle = 0, normalAngle = 0;

  void Write(QRVKBWOutput& output) const {
    output << "The continuity vertex is Vertex_" << TagOf(vertex) << std::endl;
    output << "The continuity edges are Edge_" << TagOf(first) << " and Edge_" << TagOf(second) << std::endl;
    output << (sharp ? "The continuity is sharp" : "The continuity is smooth") << std::endl;
    output << "The angle is equal to " << angle * Degrees << " Deg " << std::endl;
    output << "The normal angle is equal to " << normalAngle * Degrees << " Deg " << std::endl;
  }
};

// The tangent follows the direction of the edge, so it is reversed when the vertex is the edge's
// end. The result points away from the vertex along the edge in both cases. The vertex is
// recognised by its address.
QRVMathVector Into(const QRVEdge& edge, const QRVVertex& vertex) {
  QRVCrvParam param;
  vertex.GetParamOnEdge(edge, param);
  QRVMathVector tangent = edge.GetTangent(param);
  return &vertex == edge.GetVertex(QRVEdge::End) ? -1.0 * tangent : tangent;
}

QRVMathVector NormalAt(const QRVEdge& edge, const QRVVertex& vertex, const QRVBody& body) {
  QRVListPtrQRVFace faces;
  QRVTopTools::GetBnddFacesOnShell(&edge, nullptr, &body, faces);
  // With no face on the edge, or a face without surface, the z direction stands in, so the angles
  // can still be computed.
  if (faces.IsEmpty() || !faces[1]->GetSurface()) return {0, 0, 1};
  return faces[1]->GetOwnNormal(faces[1]->GetSurface()->GetParam(vertex.GetMathPoint()));
}

Corner CornerOf(const QRVVertex& vertex, const QRVEdge& first, const QRVEdge& second, const QRVBody& body) {
  Corner corner{&vertex, &first, &second};
  const QRVMathVector T1 = Into(first, vertex), T2 = Into(second, vertex);
  const QRVMathVector N1 = NormalAt(first, vertex, body), N2 = NormalAt(second, vertex, body);
  // Both tangents leave the vertex, so a straight passage has them opposite, and the first is
  // reversed before comparing. T1 = (-1, 0, 0) with T2 = (1, 0, 0) gives 0 and is smooth, while T2
  // = (0, 1, 0) gives 90 degrees and is sharp.
  corner.sharp = (-1.0 * T1).GetAngleTo(T2) > ContinuityTolerance;
  // This turn is measured between the tangents as they are, so a straight passage gives 180
  // degrees here, not 0.
  corner.angle = T1.GetAngleTo(T2, N1);
  corner.normalAngle = N1.GetAngleTo(N2);
  return corner;
}

// The border edges of the body at the vertex: those that bound one face.
QRVListPtrQRVEdge BorderEdgesAt(const QRVVertex& vertex, const QRVBody& body) {
  QRVListPtrQRVEdge edges;
  // Only edges are kept among the cells above the vertex, and the count of faces is taken within
  // this body, so faces of other bodies on the same edge do not matter.
  for (const QRVCellAbove& above : vertex.GetCellsAbove(&body))
    if (above.cell->GetDimension() == 1 && above.cell->GetCellsAboveCount(&body) == 1)
      edges.Append(static_cast<QRVEdge*>(above.cell));
  return edges;
}

// Follows a cell through the journal to what it became, keeping only images of the wanted kind
// that belong to the result. An image that touches the given vertex is preferred; failing that the
// first one found is returned, or null when there is none.
template <class Cell>
Cell* ImageIn(QRVCell* cell, const QRVKBWJournalList& journal, const QRVBody& result,
              const QRVVertex* through = nullptr) {
  QRVListPtrQRVGeometry lasts;
  journal.FindLasts(cell, lasts);
  Cell* first = nullptr;
  for (QRVGeometry* last : lasts) {
    auto* image = dynamic_cast<Cell*>(last);
    if (!image || !result.Contains(image)) continue;
    if (!through || image->GetAllCells(0).Contains(const_cast<QRVVertex*>(through))) return image;
    if (!first) first = image;
  }
  return first;
}

}  // namespace

// Where two border edges of the input meet, the corner they make must keep its kind, and a sharp one its
// angle, in the flat result.
void l_QRVZLPTopShellUnfold::CheckBorderContinuity(QRVKBWOutput& output) {
  output << "-> Check border edges continuity : " << std::endl;
  std::vector<std::pair<Corner, Corner>> lost;
  const QRVKBWJournalList* journal = GetJournal();
  QRVBody* result = GetResult();
  if (_inputBody && result && journal) {
    for (QRVCell* cell : _inputBody->GetAllCells(0)) {
      auto* vertex = static_cast<QRVVertex*>(cell);
      const QRVListPtrQRVEdge edges = BorderEdgesAt(*vertex, *_inputBody);
      // Exactly two border edges make one corner. Vertices inside the shell, and those where
      // several borders meet, are passed over.
      if (edges.Size() != 2) continue;
      auto* imageVertex = ImageIn<QRVVertex>(vertex, *journal, *result);
      // An edge cut into pieces is followed by its piece at the vertex.
      auto* first = ImageIn<QRVEdge>(edges[1], *journal, *result, imageVertex);
      auto* second = ImageIn<QRVEdge>(edges[2], *journal, *result, imageVertex);
      // A corner whose vertex or edges have no image in the result cannot be compared and is not
      // counted as lost.
      if (!imageVertex || !first || !second) continue;
      // Both corners take the edges in the same order, as the turn is measured from the first edge
      // to the second.
      const Corner folded = CornerOf(*vertex, *edges[1], *edges[2], *_inputBody);
      const Corner flat = CornerOf(*imageVertex, *first, *second, *result);
      // For a smooth corner only the kind has to survive. For a sharp one the angles, in radians,
      // may differ by the resolution at most: with 0.001, 1.5708 against 1.5710 is kept and
      // against 1.60 is lost.
      if (folded.sharp != flat.sharp ||
          (folded.sharp && std::abs(folded.angle - flat.angle) > GetResolution()))
        lost.emplace_back(folded, flat);
    }
  }
  if (lost.empty())
    output << "The border edges continuity are keep" << std::endl;
  else
    output << "Number of lost continuity : " << lost.size() << std::endl;
  // Each lost corner is written twice, as folded and as flat, and numbered from 1.
  for (std::size_t i = 0; i < lost.size(); ++i) {
    output << "-> Lost continuity number : " << i + 1 << std::endl;
    output << "-> Dump input continuity :" << std::endl;
    lost[i].first.Write(output);
    output << "<- Dump input continuity  :" << std::endl;
    output << "-> Dump result continuity :" << std::endl;
    lost[i].second.Write(output);
    output << "<- Dump result continuity :" << std::endl;
    output << "<- Lost continuity number : " << i + 1 << std::endl;
  }
  output << "<- Check border edges continuity : " << std::endl;
}
