// The checks and dumps of a bend fillet: its inputs, its modes and extremities, and its contact edges.
#include "QRVSmExtremity.h"
#include "QRVSmFilletOperator.h"

namespace {

// Cutting edges made for a check or a dump, and deleted with it.
struct ContactEdges {
  explicit ContactEdges(const QRVSmFilletOperator& fillet) { fillet.GetSplittingElements(edges); }
  // The list holds bare pointers to edges that GetSplittingElements made with new, so they are
  // deleted here on each way out of the check or dump.
  ~ContactEdges() {
    for (QRVSmCuttingEdge* edge : edges) delete edge;
  }
  QRVListPtrQRVSmCuttingEdge edges;
};

}  // namespace

void QRVSmFilletOperator::RequireDefinitionOfInputAndOutputObjects() {
  // With modes Trim and No Trim, support 1 is declared consumed and support 2 referred.
  for (int support : {0, 1})
    AddInputObject(_supports[support], _modes[support] == QRVDynTrim ? Consumed : Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

int QRVSmFilletOperator::CheckInput(QRVKBWOutput& output) {
  const int answer = QRVSmInternalTopoOperator::CheckInput(output);
  // An answer of 2 refuses the input and ends the check at once; another answer of the base is
  // passed on if the fillet can be done.
  if (answer == 2) return answer;
  if (IsCanBeDone() < 0) {
    output << "Fillet cannot be done with inputs";
    return 2;
  }
  return answer;
}

int QRVSmFilletOperator::CheckOutput(QRVKBWOutput& output) {
  const int answer = QRVSmInternalTopoOperator::CheckOutput(output);
  if (answer == 2) return answer;
  // Made after the base has accepted the output, and kept until Check has returned its answer.
  ContactEdges contacts(*this);
  return Check(output, contacts.edges);
}

void QRVSmFilletOperator::DumpDynMode(QRVKBWOutput& output, const QRVDynSegmentationMode& mode) {
  switch (mode) {
    case QRVDynTrim:
      output << "Trim " << "\n";
      break;
    case QRVDynNoTrimWithTrace:
      output << "No Trim With Trace On Support" << "\n";
      break;
    case QRVDynNoTrim:
      output << "No Trim " << "\n";
      break;
    // Another mode prints nothing, not even a line end.
    default:
      break;
  }
}

void QRVSmFilletOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Support 1 Dyn Mode : ";
  DumpDynMode(output, _modes[0]);
  output << "Support 2 Dyn Mode : ";
  DumpDynMode(output, _modes[1]);
  // Index 1 is left and index 2 is right, so both blocks need a list of at least two; either entry
  // may still be null.
  if (_extremities.Size() > 1) {
    output << "---- Left Extremity" << "\n";
    if (_extremities[1]) _extremities[1]->Dump(output);
    output << "------ Right Extremity" << "\n";
    if (_extremities[2]) _extremities[2]->Dump(output);
  }
  output << "Faces Info " << _facesInfo << "\n";
  output << "Edges Info " << _edgesInfo << "\n";
}

void QRVSmFilletOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  ContactEdges contacts(*this);
  QRVSmInternalTopoOperator::Dump(output, contacts.edges);
}
