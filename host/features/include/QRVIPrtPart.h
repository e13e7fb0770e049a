// The part, its bodies and the place of each feature in its history.
//
// A part has one container, a main body and a current (in-work) feature. A body holds its features as
// children in history order. Inserting a sheet feature links, in each view, its input to the previous
// sheet feature's result and its follower's input to its own result.
#pragma once

#include <cstdint>

#include "QRVIContainer.h"
#include "QRVIDescendants.h"

class QRVGeoFactory;
class QRVIMfViewManager;
QRV_HANDLE(QRVIMfViewManager);

// On the container.
class QRV_EXPORT QRVIPrtContainer : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtContainer, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var GetPart() = 0;
  // The geometric container: the geometry factory that the container made, or the one it was given.
  virtual QRVGeoFactory* GetGeometricContainer() = 0;
  virtual void SetGeometricContainer(QRVGeoFactory* factory) = 0;
  // The clock of the part: it moves on with every edit and every finished build, so that what was read
  // of the part at one reading of it still holds at the next. The serial tells containers apart, also
  // those that have gone.
  virtual std::uint64_t GetClock() = 0;
  virtual std::uint64_t GetSerial() = 0;
};
QRV_HANDLE(QRVIPrtContainer);

// The part, of late type "MechanicalPart".
class QRV_EXPORT QRVIPrtPart : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtPart, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var GetMainBody() = 0;
  virtual QRVISpecObject_var GetCurrentFeature() = 0;
  virtual QRVIMfViewManager_var GetViewManager() = 0;
  // The feature whose children publish the part's parameters: the part itself.
  virtual QRVISpecObject_var GetParameterPublisher() = 0;
  // A feature of default values, which starts without attributes.
  virtual QRVISpecObject_var GetDefaultValues() = 0;
};
QRV_HANDLE(QRVIPrtPart);

// On the container: makes the part's sheet-metal parameters feature ("QRVSheetMetalRootParameters")
// for the kind 2, and nothing for other kinds.
class QRV_EXPORT QRVIZLPComponentFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPComponentFactory, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var CreateComponent(int kind) = 0;
};
QRV_HANDLE(QRVIZLPComponentFactory);

// On the part: its sheet-metal parameters feature, a direct child of the part.
class QRV_EXPORT QRVIZLPPartRequest : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPPartRequest, QRVBaseUnknown)
 public:
  virtual HRESULT SetSheetMetalParameters(QRVISpecObject* parameters) = 0;
  // Null when the part has none.
  virtual QRVISpecObject_var GetSheetMetalParameters() = 0;
  // Appends a feature, such as a bend table, under the parameters feature.
  virtual HRESULT AppendUnderParameters(QRVISpecObject* feature) = 0;
};
QRV_HANDLE(QRVIZLPPartRequest);

class QRV_EXPORT QRVIPrtManagement : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtManagement, QRVBaseUnknown)
 public:
  virtual void SetCurrentFeature(QRVISpecObject* feature) = 0;
};
QRV_HANDLE(QRVIPrtManagement);

// What every feature of the container knows of its place.
class QRV_EXPORT QRVIMechanicalFeature : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMechanicalFeature, QRVBaseUnknown)
 public:
  // The part of the container, even before insertion; the part itself for the part.
  virtual QRVISpecObject_var GetPart() = 0;
  // The body or feature that holds it; none for a new object.
  virtual QRVISpecObject_var GetHolder() = 0;
  virtual QRVISpecObject_var GetNextSibling() = 0;
  virtual QRVISpecObject_var GetPreviousSibling() = 0;
  // Appends the feature to the new holder's children.
  virtual void MoveTo(QRVISpecObject* holder) = 0;
};
QRV_HANDLE(QRVIMechanicalFeature);

// The same, for the interactive commands.
class QRV_EXPORT QRVIMmiMechanicalFeature : public virtual QRVIMechanicalFeature {
  QRV_INTERFACE(QRVIMmiMechanicalFeature, QRVIMechanicalFeature)
 public:
  // The part of the feature's container.
  virtual QRVISpecObject_var GetMechanicalPart() = 0;
  // The body or feature that holds the feature; none for a new object.
  virtual QRVISpecObject_var GetMechanicalFather() = 0;
  // Moves the feature under another father, as the last of its children; E_FAIL without one.
  virtual HRESULT ChangeMechanicalFather(QRVIMmiMechanicalFeature* father) = 0;
  // The container, as the part's container; null for an object without container.
  virtual QRVIPrtContainer_var GetPrtContainer() = 0;
};
QRV_HANDLE(QRVIMmiMechanicalFeature);

class QRV_EXPORT QRVIZLPMechanicalFeature : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPMechanicalFeature, QRVBaseUnknown)
 public:
  // The body that holds the feature, at any depth; null before insertion.
  virtual QRVISpecObject_var GetBody() = 0;
};
QRV_HANDLE(QRVIZLPMechanicalFeature);

// A feature that imports the result of another: the feature it was imported from. The library only asks
// for it; the host has no import feature that answers it.
class QRV_EXPORT QRVIMechanicalImportInternal : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMechanicalImportInternal, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var GetSourceElement() = 0;
};
QRV_HANDLE(QRVIMechanicalImportInternal);

// A body: "MechanicalTool" (the default), "HybridBody" or "ZLP_NewGenTool".
class QRV_EXPORT QRVIMechanicalTool : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMechanicalTool, QRVBaseUnknown)
 public:
  // Sheet features only; null when there is none.
  virtual QRVISpecObject_var GetFirstShapeFeature() = 0;
  virtual QRVISpecObject_var GetLastShapeFeature() = 0;
  // The part's current feature when it lies in the body, and otherwise the last shape feature.
  virtual QRVISpecObject_var GetCurrentShapeFeature() = 0;
  // The body's owner: the part, or the generative feature of a generative tool.
  virtual QRVISpecObject_var GetOwner() = 0;
};
QRV_HANDLE(QRVIMechanicalTool);

// A feature that aggregates a tool of its own, such as a generative feature and its generative tool.
class QRV_EXPORT QRVIMfAgregatedTool : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfAgregatedTool, QRVBaseUnknown)
 public:
  // The tool, with one reference for the caller.
  virtual HRESULT GetAgregatedTool(QRVBaseUnknown** tool) = 0;
  // A new list of the features aggregated in the tool, owned by the caller; null on failure.
  virtual HRESULT GetAgregatedFeatures(QRVListValQRVISpecObject_var** features) = 0;
  virtual HRESULT ResetAgregation() = 0;
};
QRV_HANDLE(QRVIMfAgregatedTool);

// What a tool gives the host as its shapes.
class QRV_EXPORT QRVIMfShapeAccess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfShapeAccess, QRVBaseUnknown)
 public:
  virtual HRESULT GetShapes(QRVListValQRVISpecObject_var& shapes) = 0;
};
QRV_HANDLE(QRVIMfShapeAccess);

class QRV_EXPORT QRVIBasicTool : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIBasicTool, QRVBaseUnknown)
};
QRV_HANDLE(QRVIBasicTool);

// Insertion into the history.
class QRV_EXPORT QRVIPrtProceduralView : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtProceduralView, QRVBaseUnknown)
 public:
  // After the feature (a feature of a body), or at the end of the body; null inserts at the end of the
  // part's current body. The new feature becomes current.
  virtual HRESULT InsertAfter(QRVISpecObject* place) = 0;
  // Takes the feature out of its body and closes the chain again.
  virtual HRESULT Extract() = 0;
};
QRV_HANDLE(QRVIPrtProceduralView);

// Where sketches stand: in the body or under the feature that uses them. A non-negative code means yes.
class QRV_EXPORT QRVIPrtAggregationServices : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtAggregationServices, QRVBaseUnknown)
 public:
  // Yes only under a "HybridBody": in the default body a sketch stays where it was made.
  virtual HRESULT IsAggregatedInHybridBody(QRVBaseUnknown* feature) = 0;
  // A negative position makes the sketch the feature's child, or, when it already is one, puts it back
  // into the body just before the feature.
  virtual HRESULT AggregateSketch(QRVBaseUnknown* sketch, QRVBaseUnknown* feature, int position) = 0;
  // Yes when the sketch stands under a feature rather than in a body or set.
  virtual HRESULT IsSketchAggregated(QRVBaseUnknown* sketch) = 0;
  // Yes when the sketch stands under that feature.
  virtual HRESULT IsSketchAggregatedUnder(QRVBaseUnknown* sketch, QRVBaseUnknown* feature) = 0;
};
QRV_HANDLE(QRVIPrtAggregationServices);

// New aggregation services, with one reference for the caller.
QRV_EXPORT HRESULT QRVCreateQRVIPrtAggregationServices(QRVIPrtAggregationServices** services);

// Only stores a state and a flag, both 0 at first.
class QRV_EXPORT QRVIMmiContextualManager : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmiContextualManager, QRVBaseUnknown)
 public:
  virtual int GetState() = 0;
  virtual void SetState(int state) = 0;
  virtual int GetFlag() = 0;
  virtual void SetFlag(int flag) = 0;
};
QRV_HANDLE(QRVIMmiContextualManager);

// The previous and next sheet features in a body, deactivated ones included; sketches and datums are
// left out.
class QRVIShapeFeatureBody;
QRV_HANDLE(QRVIShapeFeatureBody);
class QRV_EXPORT QRVIShapeFeatureBody : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIShapeFeatureBody, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var GetPreviousShapeFeature() = 0;
  virtual QRVISpecObject_var GetNextShapeFeature() = 0;
  // Nearest first.
  virtual QRVListValQRVISpecObject_var GetAllPreviousShapeFeatures() = 0;
  virtual QRVListValQRVISpecObject_var GetAllNextShapeFeatures() = 0;
  // The input of the view: the previous sheet feature's result storage, or null.
  virtual QRVISpecObject_var GetResultIN(const char* viewName) = 0;
  // The feature that holds the output, or null.
  virtual QRVISpecObject_var GetResultOUT() = 0;
  // The bodies of the input, the output and the shape, in the emptied list. The body name is accepted
  // and not read.
  virtual HRESULT GetBodyIN(const char* bodyName, QRVListValQRVBaseUnknown_var& bodies) = 0;
  virtual HRESULT GetBodyOUT(const char* bodyName, QRVListValQRVBaseUnknown_var& bodies) = 0;
  virtual HRESULT GetShape(const char* bodyName, QRVListValQRVBaseUnknown_var& bodies) = 0;
  // The previous and next shape features, asked as shape-feature bodies; null at either end.
  virtual QRVIShapeFeatureBody_var GetNextShape() = 0;
  virtual QRVIShapeFeatureBody_var GetPreviousShape() = 0;
  // The same features as mechanical features, nearest first, in the emptied list.
  virtual HRESULT ListPreviousShapeFeatures(QRVList<QRVIMmiMechanicalFeature_var>& features) = 0;
  virtual HRESULT ListNextShapeFeatures(QRVList<QRVIMmiMechanicalFeature_var>& features) = 0;
  // The keys of the attributes that hold the input and the output of the part's current view, on the
  // feature's extension of that view; null for a feature that has none.
  virtual QRVISpecAttrKey_var GetResultInKey() = 0;
  virtual QRVISpecAttrKey_var GetResultOutKey() = 0;
  // The input's key, in the emptied list, when there is one.
  virtual HRESULT GetBodyINAttributes(QRVList<QRVISpecAttrKey_var>& attributes) = 0;
};

// What a build or a command may change of the bodies of a shape feature, in the part's current view.
class QRV_EXPORT QRVIShapeFeatureBodyPro : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIShapeFeatureBodyPro, QRVBaseUnknown)
 public:
  // The output's key, in the emptied list, when there is one.
  virtual HRESULT GetBodyOUTAttributes(QRVList<QRVISpecAttrKey_var>& attributes) = 0;
  // A storage holds one body: the object must be a body, and a list must hold exactly one. E_FAIL
  // without a storage in the view.
  virtual HRESULT SetBodyOUT(QRVBaseUnknown* body) = 0;
  virtual HRESULT SetBodyOUT(const QRVListValQRVBaseUnknown_var* bodies) = 0;
  virtual HRESULT SetShape(QRVBaseUnknown* body) = 0;
  virtual HRESULT SetShape(const QRVListValQRVBaseUnknown_var* bodies) = 0;
  // The input becomes that feature, which breaks the link to the previous result.
  virtual HRESULT SetBodyIN(QRVISpecObject* feature) = 0;
  // The input reads through to that attribute from then on.
  virtual HRESULT SetBodyIN(QRVISpecAttrAccess* owner, const QRVISpecAttrKey* key) = 0;
};
QRV_HANDLE(QRVIShapeFeatureBodyPro);

// The default answers, from which the library derives.
class QRV_EXPORT QRVMfShapeBodyImpl : public virtual QRVIShapeFeatureBody {
  QRV_CLASS(QRVMfShapeBodyImpl, QRVBaseUnknown)
 public:
  QRVISpecObject_var GetPreviousShapeFeature() override;
  QRVISpecObject_var GetNextShapeFeature() override;
  QRVListValQRVISpecObject_var GetAllPreviousShapeFeatures() override;
  QRVListValQRVISpecObject_var GetAllNextShapeFeatures() override;
  QRVISpecObject_var GetResultIN(const char* viewName) override;
  // A plain feature holds no output and gives empty lists.
  QRVISpecObject_var GetResultOUT() override { return nullptr; }
  HRESULT GetBodyIN(const char*, QRVListValQRVBaseUnknown_var& bodies) override;
  HRESULT GetBodyOUT(const char*, QRVListValQRVBaseUnknown_var& bodies) override;
  HRESULT GetShape(const char*, QRVListValQRVBaseUnknown_var& bodies) override;
  QRVIShapeFeatureBody_var GetNextShape() override;
  QRVIShapeFeatureBody_var GetPreviousShape() override;
  HRESULT ListPreviousShapeFeatures(QRVList<QRVIMmiMechanicalFeature_var>& features) override;
  HRESULT ListNextShapeFeatures(QRVList<QRVIMmiMechanicalFeature_var>& features) override;
  QRVISpecAttrKey_var GetResultInKey() override;
  QRVISpecAttrKey_var GetResultOutKey() override;
  HRESULT GetBodyINAttributes(QRVList<QRVISpecAttrKey_var>& attributes) override;
};

class QRV_EXPORT QRVPrtShapeFeatBody : public QRVMfShapeBodyImpl, public virtual QRVIShapeFeatureBodyPro {
  QRV_CLASS(QRVPrtShapeFeatBody, QRVMfShapeBodyImpl)
 public:
  HRESULT GetBodyOUTAttributes(QRVList<QRVISpecAttrKey_var>& attributes) override;
  HRESULT SetBodyOUT(QRVBaseUnknown* body) override;
  HRESULT SetBodyOUT(const QRVListValQRVBaseUnknown_var* bodies) override;
  HRESULT SetShape(QRVBaseUnknown* body) override;
  HRESULT SetShape(const QRVListValQRVBaseUnknown_var* bodies) override;
  HRESULT SetBodyIN(QRVISpecObject* feature) override;
  HRESULT SetBodyIN(QRVISpecAttrAccess* owner, const QRVISpecAttrKey* key) override;
};

// The platform's user-feature instance, of late type "UdfFeature": the features made inside it, in the
// order of their creation.
class QRV_EXPORT QRVIUdfFeatureInstancePrivate : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIUdfFeatureInstancePrivate, QRVBaseUnknown)
 public:
  // Its children, in the emptied list.
  virtual HRESULT GetInternalFeatures(QRVListValQRVISpecObject_var& features) = 0;
};
QRV_HANDLE(QRVIUdfFeatureInstancePrivate);

// On sheet features: the sheet-metal user feature ("QRVSmUserFeature") that holds the feature, at any
// depth. E_FAIL, with a null answer, for a feature that lies in none.
class QRV_EXPORT QRVIZLPUserFeatureComponent : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPUserFeatureComponent, QRVBaseUnknown)
 public:
  virtual HRESULT GetUserFeature(QRVISpecObject_var& userFeature) = 0;
};
QRV_HANDLE(QRVIZLPUserFeatureComponent);

// In history order, the active features that answer the interface and lie after `from`, up to and
// including `to`. A null `from` starts at the beginning of the part, a null `to` runs to its end.
class QRV_EXPORT QRVZLPComponentIterator {
 public:
  QRVZLPComponentIterator(QRVISpecObject* from, QRVISpecObject* to, const QRVInterfaceId& interfaceId,
                          int = 4);
  // Null at the end.
  QRVISpecObject_var Next();

 private:
  QRVListValQRVISpecObject_var _features;
  int _position = 0;
};

// Whether the object is a sheet feature: one that answers QRVIZLPBaseComponent.
QRV_EXPORT bool QRVIsSheetFeature(QRVBaseUnknown* object);

// The part-design hole and thread are declared in the sketch layer, QRVIPrtHole.h and QRVIPrtThread.h.
