/*
 * Holds the settings of fillet ribbons and runs them in the order they were appended. The setters
 * only record values; the builders read them when RunOperator hands over each ribbon. Edge ribbons
 * rework a solid, each starting from the body the previous ribbon left, while face-face ribbons
 * add their faces to the result and report the contact edges that GetSplittingElements later
 * returns.
 */
#include "QRVDynFillet.h"

#include "QRVFilletBuild.h"

namespace {
// Slot 0 is the first end and slot 1 the second; a getter asked for BothEnds therefore reads the
// first.
int EndIndex(int end) { return end == QRVDynFilletRibbon::SecondEnd; }

template <class Value>
void SetAtEnds(Value (&values)[2], Value value, int end) {
  if (end == QRVDynFilletRibbon::BothEnds)
    values[0] = values[1] = value;
  else if (end == QRVDynFilletRibbon::FirstEnd || end == QRVDynFilletRibbon::SecondEnd)
    values[EndIndex(end)] = value;
  else
    QRV_OPERATOR_FAIL(BadArgument);
}
}  // namespace

QRVDynFilletRadius::QRVDynFilletRadius(double value, QRVCell* cell, const QRVList<double>*)
    : _value(value), _cell(cell) {}

int QRVDynC1SingleFaceFilling() { return 1; }
QRVDynFillFunction QRVGetFreeFormFillFunction() { return &QRVDynC1SingleFaceFilling; }

// The face-face builder reads this per support: QRVDynTrim also splits the support along the
// contact edge, and QRVDynNoTrim leaves that edge unlinked to the support's faces.
void QRVDynFilletRibbon::SetSegmentationMode(QRVDynSegmentationMode mode, int support) {
  if ((support != 1 && support != 2) || mode < QRVDynTrim || mode > QRVDynNoTrim)
    QRV_OPERATOR_FAIL(BadArgument);
  _segmentation[support - 1] = mode;
}
QRVDynSegmentationMode QRVDynFilletRibbon::GetSegmentationMode(int support) const {
  return _segmentation[support == 2];
}
// With contact ranges 0 to 10 and 2 to 8 along the axis, ToShorter at both ends gives a ribbon
// from 2 to 8, and ToLonger one from 0 to 10.
void QRVDynFilletRibbon::SetRelimitationMode(int mode, int end) { SetAtEnds(_relimitation, mode, end); }
int QRVDynFilletRibbon::GetRelimitationMode(int end) const { return _relimitation[EndIndex(end)]; }
// The face-face builder consults this shape only at an end set to ToLonger; other ends are built
// square.
void QRVDynFilletRibbon::SetMaxOption(int option, int end) { SetAtEnds(_maxOption, option, end); }
int QRVDynFilletRibbon::GetMaxOption(int end) const { return _maxOption[EndIndex(end)]; }
void QRVDynFilletRibbon::SetMinOption(int, const QRVListPtrQRVFace*) {}
void QRVDynFilletRibbon::SetReconfigFillFunction(QRVDynFillFunction, int) {}
// The function is called during the run, only for ends set to ToShorter, so the context must stay
// valid until then.
void QRVDynFilletRibbon::SetQRVCreateEndingShell(QRVCreateEndingShellFunction function, void* context) {
  _endingShell = function;
  _endingContext = context;
}
QRVCreateEndingShellFunction QRVDynFilletRibbon::GetEndingShell(void** context) const {
  if (context) *context = _endingContext;
  return _endingShell;
}

QRVDynEdgeFilletRibbon::QRVDynEdgeFilletRibbon(const QRVListPtrQRVCell& edges,
                                               const QRVListPtrQRVDynFilletRadius& radii, int propagation,
                                               const QRVListPtrQRVCell&, int)
    : QRVDynFilletRibbon(radii), _edges(edges), _propagation(propagation) {}

// The order of the supports matters: contact edges run along N1 x N2, so swapping the two reverses
// them and exchanges the ends.
QRVDynFaceFaceFilletRibbon::QRVDynFaceFaceFilletRibbon(QRVBody* body1, QRVDomain* shell1, short side1,
                                                       const QRVListPtrQRVFace& faces1, QRVBody* body2,
                                                       QRVDomain* shell2, short side2,
                                                       const QRVListPtrQRVFace& faces2,
                                                       const QRVListPtrQRVDynFilletRadius& radii)
    : QRVDynFilletRibbon(radii), _supports{{body1, shell1, side1, faces1}, {body2, shell2, side2, faces2}} {}

// No radius is passed to the base, because this form takes it from the distance between the axis
// and the supports.
QRVDynFaceFaceFilletRibbon::QRVDynFaceFaceFilletRibbon(QRVBody*, QRVDomain* spine, short, QRVBody* body1,
                                                       QRVDomain* shell1, short side1,
                                                       const QRVListPtrQRVFace& faces1, QRVBody* body2,
                                                       QRVDomain* shell2, short side2,
                                                       const QRVListPtrQRVFace& faces2, QRVBody* axis,
                                                       const QRVListPtrQRVCell*)
    : QRVDynFilletRibbon({}),
      _supports{{body1, shell1, side1, faces1}, {body2, shell2, side2, faces2}},
      _spine(spine),
      _axis(axis) {}

QRVDynFillet::QRVDynFillet(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body)
    : QRVDynOperator(factory, topData), _body(body) {}

// Only the pointer is kept, so the ribbon must live until the run, and settings changed after this
// call still count.
void QRVDynFillet::Append(QRVDynFilletRibbon* ribbon) {
  if (ribbon) _ribbons.push_back(ribbon);
}

void QRVDynFillet::GetSplittingElements(int support, QRVListPtrQRVGeometry& edges,
                                        QRVRawCollint& sides) const {
  edges = _splitting[support == 2].edges;
  sides = _splitting[support == 2].sides;
}

int QRVDynFillet::RunOperator() {
  // Cleared first, since the loop below appends and a second run would otherwise repeat the edges
  // of the first.
  for (Splitting& splitting : _splitting) splitting = {};
  _warning = nullptr;
  QRVZLPTopDiagnosisHelp warnings("QRVSystemError");
  if (_ribbons.empty()) QRV_OPERATOR_FAIL(NullInput);
  const QRVJournalWriter journal(GetJournal());
  QRVBody* result = nullptr;
  for (QRVDynFilletRibbon* ribbon : _ribbons) {
    if (auto* edgeRibbon = dynamic_cast<QRVDynEdgeFilletRibbon*>(ribbon)) {
      // The input body is needed only while there is no result yet.
      QRV_REQUIRE_BODY(result ? result : _body);
      result = QRVBuildEdgeFillet(*GetFactory(), result ? *result : *_body, *edgeRibbon, journal);
      continue;
    }
    if (!result) result = GetFactory()->CreateBody();
    const QRVFilletContacts contacts = QRVBuildFaceFaceFillet(
        *result, static_cast<const QRVDynFaceFaceFilletRibbon&>(*ribbon), journal, *GetTopData());
    // False means an ending shell did not cut the ribbon, which keeps its square end; that is a
    // warning and the run goes on.
    if (!contacts.relimitedAsExpected)
      warnings.AddDiagnosis(result, "TopOpInSupportRelimitationNotAsExpected_6116");
    for (int support : {0, 1})
      for (std::size_t i = 0; i < contacts.edges[support].size(); ++i) {
        // Edges and sides are appended in pairs, so equal positions belong together; side 1 means
        // the ribbon lies left of the contact edge, -1 right.
        _splitting[support].edges.Append(static_cast<QRVGeometry*>(contacts.edges[support][i]));
        _splitting[support].sides.Append(contacts.sides[support][i]);
      }
  }
  // Reached only when each ribbon has succeeded, as a failure leaves the method earlier.
  journal.Commit();
  _warning = warnings.CreateError();
  SetResult(result);
  return 0;
}

QRVDynFillet* QRVCreateDynFillet(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body) {
  return new QRVDynFillet(factory, topData, body);
}
