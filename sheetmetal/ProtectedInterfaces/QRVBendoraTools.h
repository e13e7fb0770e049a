// The model services that every feature build calls: the body of a feature or of a selected element,
// the software configuration a build runs with, the procedural report that names the cells of its
// result, the cells of one view found in the other, and questions about the feature tree of a part.
//
// A build runs GetClosedConfigIfPossible (or GetConfiguration) and GetLevel first, GetBodyFromSpec for
// each input, its own operators, and ends with CreateProcReport and StoreConfiguration.
//
// Every service returns 0 on success and E_FAIL on failure unless said otherwise.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopCopies.h"
#include "QRVVertex.h"

using QRVListValQRVUnicodeString = QRVList<QRVUnicodeString>;
using QRVCloneManagerType = int;

class QRV_EXPORT QRVBendoraTools {
 public:
  QRVBendoraTools() = delete;

  // Bodies, configurations and reports.

  // The body of a feature, or of a face, edge or other element selected on a result. A feature without
  // a body gives 0 and an empty body; a selected element without one gives E_FAIL. A polyhedral body is
  // refused: the body is emptied and `polyhedral`, when given, is set to 1.
  static HRESULT GetBodyFromSpec(const QRVISpecObject_var& spec, QRVBody_var& body,
                                 unsigned char* polyhedral = nullptr);
  // The configuration stored on the feature, held for the caller; `status` is 1 until it is stored.
  static HRESULT GetConfiguration(const QRVISpecObject_var& spec, QRVSoftwareConfiguration_var& configuration,
                                  int& status);
  // What a build runs with: in mode 1, the feature's configuration once the feature stands at a level
  // that keeps its algorithms closed; otherwise a new configuration open to the newest algorithms.
  // Always 0.
  static HRESULT GetClosedConfigIfPossible(const QRVISpecObject_var& spec, const int& mode,
                                           QRVSoftwareConfiguration_var& configuration);
  // The sheet-metal level, -1 without a configuration.
  static short GetLevel(const QRVSoftwareConfiguration* configuration);
  // Keeps the feature's own configuration on it; the configuration and flag given are not consulted.
  static HRESULT StoreConfiguration(const QRVISpecObject_var& spec, QRVSoftwareConfiguration* configuration,
                                    const unsigned char& flag);

  // Hands the result body and the journal of the top data to the report of the feature, with the non-null
  // inputs of both lists (each with its key). Fails, touching nothing, for a missing report, feature,
  // body, top data, configuration or journal, for keys out of step with their inputs, and when there are
  // no inputs at all. The top data's journal belongs to the report afterwards.
  static HRESULT CreateProcReport(
      const QRVIMfProcReport_var& report, const QRVIContainer_var& container,
      const QRVISpecObject_var& feature, const QRVBody_var& body, const QRVTopData* topData,
      const QRVListValQRVBaseUnknown_var& firstInputs, const QRVListValQRVUnicodeString& firstKeys,
      const QRVListPtrQRVBody& firstBodies, const QRVListValQRVBaseUnknown_var& secondInputs,
      const QRVListValQRVUnicodeString& secondKeys, const QRVListPtrQRVBody& secondBodies,
      const unsigned char& topologicalReport, const int& booleanMode, const unsigned char& extraFlag);
  // What a feature's result report asks of the topological report behind it: the creation order type
  // with the setting 6. Nothing when the report has no procedural or topological report.
  static void SetResultReportSettings(QRVIMfProcReport* report);
  // Gives a feature that holds a body a scope of the body's own cells, without a journal.
  static HRESULT CreateScopeAndNodes(const QRVISpecObject_var& feature, const QRVBody_var& body);
  // A copy of the body in place whose followed cells are reported created from their sources in the top
  // data's journal, or modified from them when `toModification` is set.
  static HRESULT CloneBody(const QRVGeoFactory_var& factory, const QRVBody_var& source, QRVBody_var& clone,
                           QRVTopData* topData, const int& toModification, QRVCloneManagerType type = 0);
  // A profile is one wire.
  static HRESULT VerifyProfile(const QRVBody_var& profile);
  // Writes the journal to the modeler's output; the title is not written.
  static HRESULT DumpKBWJournal(const QRVUnicodeString& title, QRVKBWJournalList* journal);
  // Throws an update error with the text; returns only when none can be made.
  static HRESULT ThrowErrorUpdate(const int& code, const char* text);

  // Dual views, offset images and target skins. Output lists are appended to.

  // The cells of the other feature (or view) that carry the labels of the faces, and of the faces on
  // both sides of the edges, among the cells.
  static HRESULT GetDualCells(QRVListPtrQRVCell& cells, QRVISpecObject_var& fromFeature,
                              QRVISpecObject_var& toFeature, QRVListPtrQRVCell& dualCells);
  static HRESULT GetDualFaces(QRVListPtrQRVCell& cells, QRVISpecObject_var& fromFeature,
                              QRVISpecObject_var& toFeature, QRVListPtrQRVCell& dualFaces,
                              unsigned char topAndBottomOnly);
  // The face of the other body that plays the face's part: by its label, or by mapping a point of it.
  static HRESULT GetFaceInDualView(const QRVFace_var& face, QRVISpecObject_var fromFeature,
                                   const QRVBody_var& fromBody, QRVISpecObject_var toFeature,
                                   const QRVBody_var& toBody, int mode, QRVFace_var& dualFace);
  static HRESULT FindOffsetFaceImage(QRVKBWJournalList* journal, const QRVFace_var& face, QRVFace_var& image);
  static HRESULT FindOffsetImageEdges(QRVGeoFactory_var& factory, QRVKBWJournalList* journal,
                                      const QRVBody_var& sourceBody, const QRVBody_var& offsetBody,
                                      const QRVListPtrQRVEdge& edges, QRVListPtrQRVEdge& images);
  static HRESULT FindVertexImageOfVertex(QRVVertex_var vertex, const QRVBody_var& body, QRVVertex_var& image);
  static HRESULT DistanceTo(QRVVertex_var& first, QRVVertex_var& second, double& distance);
  static HRESULT GetNecessaryTargetSkin(const QRVIGeometricalElement_var& source,
                                        const QRVIGeometricalElement_var& target, const QRVBody_var& wires,
                                        const QRVTopData& topData, QRVBody_var& skin);

  // The feature tree, the part's thickness and units.

  // The outermost body in the chain of bodies consumed by operations of other bodies.
  static HRESULT GetFeatureTool(const QRVISpecObject_var& feature, QRVISpecObject_var& tool);
  // The last sheet feature of the body that is not deactivated.
  static HRESULT GetZLPLastActiveShapeFeature(const QRVISpecObject_var& body, QRVISpecObject_var& feature);
  static unsigned char IsBendingShape(const QRVISpecObject_var& feature);
  // Adds the bending shapes of the body to the count, up to two.
  static void GetNBBendingSpecs(const QRVIMechanicalTool_var& body, int& count);
  static HRESULT FindTwoUnfoldableFeatures(const QRVISpecObject_var& part, unsigned char& found);
  static unsigned char IsCartonPart(const QRVISpecObject_var& feature);
  static unsigned char IsPartContainsWUQFeatures(const QRVISpecObject_var& feature);
  static HRESULT FindWuqWeb(const QRVISpecObject_var& feature, QRVISpecObject_var& web);
  static HRESULT GetPartThickness(const QRVISpecObject_var& feature, double& thickness);
  static HRESULT GetSymbolOfCurrentLengthUnit(const QRVCkeMagnitude* magnitude, QRVUnicodeString& symbol);
  // In the magnitude's current unit; a length comes in millimetres once more divided by a thousand.
  static HRESULT ValueInCurrentUnit(const double& value, const QRVCkeMagnitude* magnitude, double& result);
  static HRESULT ValueInCurrentUnit(const QRVICkeParm_var& parameter, double& result);
  // A step of 0.01, and the range 0 to 1 unless one is set.
  static HRESULT UpdateRangeAndStepForKFactor(QRVICkeParm_var& parameter);
};
