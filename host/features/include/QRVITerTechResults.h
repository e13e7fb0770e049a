// Technological results to propagate: the holes and threads of a part, each with its faces, its axis
// and its dimensions, carried through transformation features and patterns so that manufacturing
// finds them on the final part. A feature that can carry holes or threads answers the generator
// interface with a list of such results; a transformation feature answers the modifier interface.
//
// A result answers two interfaces: QRVITerTechResToPropagateBase for what every result carries and
// QRVITerTechResToPropagate for the behaviour of its kind. The dimensions of a hole or a thread are
// read through QRVIPrtTechResToPropagateHole or QRVIPrtTechResToPropagateThread.
#pragma once

#include <array>

#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVString.h"

class QRVCell;
class QRVBrpObject;
class QRVBrpScope;

// A dimension: its nominal value and its two tolerance values.
using QRVTerTRDimension = std::array<double, 3>;

// What every result carries. Getters of a value that no setter gave answer E_FAIL and leave their
// argument alone, except the lists, which are then empty.
class QRV_EXPORT QRVITerTechResToPropagateBase : public virtual QRVBaseUnknown {
  QRV_INTERFACE_GUID(QRVITerTechResToPropagateBase, "{0E8D7D7A-48CF-436D-A9CE-857D0A3A9C8F}", QRVBaseUnknown)
 public:
  // The feature that made the hole or thread.
  virtual HRESULT GetInitialFeature(QRVISpecObject_var& feature) = 0;
  virtual HRESULT SetInitialFeature(const QRVISpecObject_var& feature) = 0;
  // The last transformation feature that the result was carried through.
  virtual HRESULT SetLastTransformationFeature(const QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetLastTransformationFeature(QRVISpecObject_var& feature) = 0;
  // The drilling axis: origin on the entry face, third direction into the material.
  virtual HRESULT GetAxis(QRVMathAxis& axis) = 0;
  virtual HRESULT SetAxis(const QRVMathAxis& axis) = 0;
  // The faces of the hole or thread (not counted; they belong to their body).
  virtual HRESULT GetFaces(QRVList<QRVCell*>& faces) = 0;
  virtual HRESULT SetFaces(const QRVList<QRVCell*>& faces) = 0;
  // The naming nodes of the faces, by which they are found again in a later result.
  virtual HRESULT GetNodes(QRVList<QRVBrpObject*>& nodes) = 0;
  virtual HRESULT SetNodes(const QRVList<QRVBrpObject*>& nodes) = 0;
  // What a transformation carries along (QRVTerTRPropagation bits).
  virtual HRESULT GetPropagationOptions(int& options) = 0;
  virtual HRESULT SetPropagationOptions(int options) = 0;
  virtual HRESULT GetName(QRVString& name) = 0;
  virtual HRESULT SetName(const QRVString& name) = 0;
  virtual HRESULT GetAlias(QRVString& alias) = 0;
  virtual HRESULT SetAlias(const QRVString& alias) = 0;
  // The parameters that a copy carries (a feature or a parameter set), or none.
  virtual HRESULT GetParameterSetToPropagate(QRVBaseUnknown_var& parameters) = 0;
  virtual HRESULT SetParameterSetToPropagate(const QRVBaseUnknown_var& parameters) = 0;
  // Takes over everything another result carries; the second form then moves the axis by the motion.
  virtual HRESULT Copy(QRVITerTechResToPropagateBase* source) = 0;
  virtual HRESULT Copy(QRVITerTechResToPropagateBase* source, const QRVMathTransformation& motion) = 0;
  // The scopes in which the faces were created, in order.
  virtual HRESULT GetCreatingScopeList(QRVList<QRVBrpScope*>& scopes) = 0;
  virtual HRESULT SetCreatingScopeList(const QRVList<QRVBrpScope*>& scopes) = 0;
  virtual HRESULT AddCreatingScope(QRVBrpScope* scope) = 0;
  // How the result is propagated: 0 with its own faces, 1 through the faces of its hole.
  virtual HRESULT SetTRTPMode(int mode) = 0;
  virtual HRESULT GetTRTPMode(int& mode) = 0;
  // Identifiers of the result in the features it went through, in the order they were added.
  virtual HRESULT AddIdentifier(const QRVString& identifier) = 0;
  // Appends the nodes of the scope that stand for the faces, in the order of the faces; E_FAIL for a
  // null scope, S_FALSE when some face has no node there.
  virtual HRESULT RetrieveCorrespondingNodesOnScopeOf(QRVBrpScope* scope, QRVList<QRVBrpObject*>& nodes) = 0;
  virtual HRESULT GetIdentifiers(QRVList<QRVString>& identifiers) = 0;
};
QRV_HANDLE(QRVITerTechResToPropagateBase);

// Bits of the propagation options.
enum QRVTerTRPropagation : int {
  QRVTerTRPropagatesAxis = 1,
  QRVTerTRPropagatesFaces = 2,
  QRVTerTRPropagatesDimensions = 4,
};

// The behaviour of a kind of result.
class QRV_EXPORT QRVITerTechResToPropagate : public virtual QRVBaseUnknown {
  QRV_INTERFACE_GUID(QRVITerTechResToPropagate, "{71C5B530-FFB8-43F9-864C-4B1E442E38EE}", QRVBaseUnknown)
 public:
  // A new result of the same kind that carries the same data and dimensions.
  virtual HRESULT Clone(QRVHandle<QRVITerTechResToPropagate>& clone) = 0;
  // Finds the faces again from the nodes, in the scopes where they were created.
  virtual HRESULT ComputeFacesFromNodes() = 0;
  // "Hole" or "Thread".
  virtual HRESULT GetType(QRVString& type) = 0;
  // Records that the result was carried through the feature.
  virtual HRESULT UpdateTR(const QRVISpecObject_var& feature) = 0;
};
QRV_HANDLE(QRVITerTechResToPropagate);

// An ordered list of results, each held by one reference. Positions count from 0.
class QRV_EXPORT QRVIListQRVITerTechResToPropagate : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIListQRVITerTechResToPropagate, QRVBaseUnknown)
 public:
  virtual HRESULT Count(int& count) = 0;
  // E_INVALIDARG outside 0 to count - 1.
  virtual HRESULT Item(int position, QRVITerTechResToPropagate_var& result) = 0;
  // Inserts so that the result stands at the position; the count appends. E_INVALIDARG for a null
  // result or a position outside 0 to count.
  virtual HRESULT InsertAt(int position, QRVITerTechResToPropagate* result) = 0;
  virtual HRESULT RemoveAt(int position) = 0;
};
QRV_HANDLE(QRVIListQRVITerTechResToPropagate);

// A new empty list.
QRV_EXPORT HRESULT QRVCreateQRVIListQRVITerTechResToPropagate(QRVIListQRVITerTechResToPropagate_var& list);

// On a feature that can carry holes or threads: its results, appended to the list, which is made when
// the handle is empty.
class QRV_EXPORT QRVITerTechResGenerator : public virtual QRVBaseUnknown {
  QRV_INTERFACE_GUID(QRVITerTechResGenerator, "{7186665C-7F5E-4FF1-AD15-0DF6A9449592}", QRVBaseUnknown)
 public:
  virtual HRESULT GenerateTechResults(QRVIListQRVITerTechResToPropagate_var& results) = 0;
};
QRV_HANDLE(QRVITerTechResGenerator);

// On a transformation feature: how it carries results.
class QRV_EXPORT QRVITerTechResModifier : public virtual QRVBaseUnknown {
  QRV_INTERFACE_GUID(QRVITerTechResModifier, "{82BBC999-6A7F-4E0E-8D51-AFD45DD77649}", QRVBaseUnknown)
 public:
  // Whether the feature modifies the result on its own; E_INVALIDARG for a null argument.
  virtual HRESULT ModifyTR(QRVBaseUnknown* modification, QRVITerTechResToPropagate* result) = 0;
  // Records the feature on the result as its last transformation.
  virtual HRESULT ApplyModificationBaseToTR(const QRVISpecObject_var& modification,
                                            QRVITerTechResToPropagate* result) = 0;
  // Moves the result's axis.
  virtual HRESULT ApplyMathTransfo(const QRVMathTransformation& motion,
                                   QRVITerTechResToPropagate* result) = 0;
  virtual HRESULT CloneTRTP(QRVITerTechResToPropagate* result, QRVITerTechResToPropagate_var& clone) = 0;
  // The groups of technological results the result belongs to, appended.
  virtual HRESULT RetrieveTechnoGroupsFromTR(QRVITerTechResToPropagate* result,
                                             QRVList<QRVBaseUnknown_var>& groups) = 0;
};
QRV_HANDLE(QRVITerTechResModifier);

// The hole dimensions of a result. Getters of a value that no setter gave answer E_FAIL.
class QRV_EXPORT QRVIPrtTechResToPropagateHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtTechResToPropagateHole, QRVBaseUnknown)
 public:
  // The part-design hole type (0 simple); a result made from a process gives 0 and its dimensions.
  virtual HRESULT SetHoleType(int type) = 0;
  virtual HRESULT SetDiameter(const QRVTerTRDimension& diameter) = 0;
  virtual HRESULT SetBottomType(int type) = 0;
  virtual HRESULT SetDepth(const QRVTerTRDimension& depth) = 0;
  virtual HRESULT SetBottomAngle(const QRVTerTRDimension& angle) = 0;
  // The taper or countersink angle.
  virtual HRESULT SetAngle(const QRVTerTRDimension& angle) = 0;
  virtual HRESULT SetCounterDepth(const QRVTerTRDimension& depth) = 0;
  virtual HRESULT SetCounterDiameter(const QRVTerTRDimension& diameter) = 0;
  virtual HRESULT SetAnchorType(int type) = 0;
  virtual HRESULT SetThreaded(int threaded) = 0;

  virtual HRESULT GetHoleType(int& type) = 0;
  virtual HRESULT GetDiameter(QRVTerTRDimension& diameter) = 0;
  virtual HRESULT GetBottomType(int& type) = 0;
  virtual HRESULT GetDepth(QRVTerTRDimension& depth) = 0;
  virtual HRESULT GetBottomAngle(QRVTerTRDimension& angle) = 0;
  virtual HRESULT GetAngle(QRVTerTRDimension& angle) = 0;
  virtual HRESULT GetCounterDepth(QRVTerTRDimension& depth) = 0;
  virtual HRESULT GetCounterDiameter(QRVTerTRDimension& diameter) = 0;
  virtual HRESULT GetAnchorType(int& type) = 0;
  virtual HRESULT GetThreaded(int& threaded) = 0;
};
QRV_HANDLE(QRVIPrtTechResToPropagateHole);

// The thread dimensions of a result, given all at once.
struct QRVTerTRThreadDefinition {
  QRVTerTRDimension diameter{};
  double nominalDiameter = 0;
  QRVTerTRDimension supportDiameter{};
  QRVTerTRDimension depth{};
  QRVTerTRDimension pitch{};
  QRVString description;
  QRVString key;
  bool displayInDrafting = false;
  // 0 right-handed, 1 left-handed.
  int side = 0;
  // 1 limited by a face.
  int limitType = 1;
};

class QRV_EXPORT QRVIPrtTechResToPropagateThread : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtTechResToPropagateThread, QRVBaseUnknown)
 public:
  virtual HRESULT SetThreadDefinition(const QRVTerTRDimension& diameter, double nominalDiameter,
                                      const QRVTerTRDimension& supportDiameter,
                                      const QRVTerTRDimension& depth, const QRVTerTRDimension& pitch,
                                      const QRVString& description, const QRVString& key,
                                      bool displayInDrafting, int side, int limitType) = 0;
  // E_FAIL when no definition was given.
  virtual HRESULT GetThreadDefinition(QRVTerTRThreadDefinition& definition) = 0;
};
QRV_HANDLE(QRVIPrtTechResToPropagateThread);
