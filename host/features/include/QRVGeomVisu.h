// The 3D visualisation of features and bodies. The host draws nothing: a representation is an empty
// object, and a visualisation keeps the notifications it is given so that a test can observe them.
#pragma once

#include <memory>
#include <vector>

#include "QRVISpecObject.h"

// A representation; empty here.
class QRV_EXPORT QRVRep : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVRep, QRVBaseUnknown)
};
QRV_HANDLE(QRVRep);

// The texture data of a visualisation, named in texture notices: the texture coordinates of the points
// of an object's faces. The visualisation prepares the object, asks for one face at a time, and clears.
class QRV_EXPORT QRVIVisUVData : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIVisUVData, QRVBaseUnknown)
 public:
  // Takes the bodies that the following calls answer for; they stay alive until ClearUVData.
  virtual HRESULT PrepareUVData() = 0;
  // Forgets the bodies of the last preparation.
  virtual HRESULT ClearUVData() = 0;
  // For the count points of the face of the body (x, y, z each), the texture coordinates (u, v each).
  // The context belongs to the caller and is not read.
  virtual HRESULT ComputeUVData(unsigned int count, const float* points, float* uvs, void* context,
                                QRVBaseUnknown* body, QRVBaseUnknown* face) = 0;
};
QRV_HANDLE(QRVIVisUVData);

// Asks a visualised object to recompute its texture coordinates for the visualisation that sends it.
// The object's own visualisation keeps the notice, so the notice does not count the object: counting it
// would keep the object, its visualisation and the notice alive through one another.
class QRV_EXPORT QRVModifyTextureCoordinates : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVModifyTextureCoordinates, QRVBaseUnknown)
 public:
  QRVModifyTextureCoordinates(QRVBaseUnknown* object, QRVBaseUnknown* visualisation,
                              const QRVInterfaceId& dataId)
      : _object(object), _visualisation(visualisation), _dataId(&dataId) {}
  QRVBaseUnknown* GetObject() const { return _object; }
  QRVBaseUnknown* GetVisualisation() const { return _visualisation; }
  const QRVInterfaceId& GetDataId() const { return *_dataId; }

 private:
  QRVBaseUnknown* _object;         // which holds the visualisation that keeps the notice
  QRVBaseUnknown* _visualisation;  // the sender, which outlives the notice
  const QRVInterfaceId* _dataId;
};

class QRV_EXPORT QRVI3DGeoVisu : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI3DGeoVisu, QRVBaseUnknown)
 public:
  // A new representation; null when there is none.
  virtual QRVRep_var BuildRep() = 0;
  // The kept representation, built when it is missing or out of date.
  virtual QRVRep_var GiveRep() = 0;
  virtual QRVRep_var GiveContextualRep(QRVBaseUnknown* context) = 0;
  virtual void ModifyRep(QRVBaseUnknown* notification) = 0;
  virtual void UnreferenceRep() = 0;
  virtual QRVRep_var BuildRepPath(QRVBaseUnknown* path) = 0;
  virtual QRVRep_var BuildHighlightLook(QRVBaseUnknown* path) = 0;
  virtual QRVBaseUnknown_var DecodeGraphic(QRVBaseUnknown* pick) = 0;
  // The kept representation as it is, or null.
  virtual QRVRep_var GetRep() = 0;
  virtual int IsHighlightValid(QRVBaseUnknown* path) = 0;
  virtual void SetVisuRep(QRVRep* rep) = 0;
  virtual void SetRepNotUpToDate() = 0;
  virtual int IsRepUpToDate() = 0;
};
QRV_HANDLE(QRVI3DGeoVisu);

// The letter that builds the representation of a visualised object.
class QRV_EXPORT QRVMechGeomVisu : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVMechGeomVisu, QRVBaseUnknown)
 public:
  // The visualised object, set by the envelope that owns the letter; not held.
  QRVBaseUnknown* GetObject() const { return _object; }
  void SetObject(QRVBaseUnknown* object) { _object = object; }
  // An empty representation.
  virtual QRVRep_var BuildRep();

 private:
  QRVBaseUnknown* _object = nullptr;
};

// The envelope: answers QRVI3DGeoVisu for the object it extends, in one view, and builds through its
// letter. Notifications given to ModifyRep put the representation out of date and are kept.
class QRV_EXPORT QRVMuiGeomVisuAbstract : public virtual QRVI3DGeoVisu {
 public:
  QRVMuiGeomVisuAbstract(const QRVInterfaceId& visuId, const char* viewName);
  ~QRVMuiGeomVisuAbstract() override;

  QRVRep_var BuildRep() override;
  QRVRep_var GiveRep() override;
  QRVRep_var GiveContextualRep(QRVBaseUnknown* context) override;
  void ModifyRep(QRVBaseUnknown* notification) override;
  void UnreferenceRep() override;
  QRVRep_var BuildRepPath(QRVBaseUnknown* path) override;
  QRVRep_var BuildHighlightLook(QRVBaseUnknown* path) override;
  QRVBaseUnknown_var DecodeGraphic(QRVBaseUnknown* pick) override;
  QRVRep_var GetRep() override;
  int IsHighlightValid(QRVBaseUnknown* path) override;
  void SetVisuRep(QRVRep* rep) override;
  void SetRepNotUpToDate() override;
  int IsRepUpToDate() override;

  const QRVInterfaceId& GetVisuId() const { return *_visuId; }
  const char* GetViewName() const { return _viewName; }
  const std::vector<QRVBaseUnknown_var>& Modifications() const { return _modifications; }

 protected:
  // Takes the letter over; the letter visualises this envelope's object.
  void SetLetter(QRVMechGeomVisu* letter);
  QRVMechGeomVisu* GetLetter() const { return _letter.Get(); }

 private:
  const QRVInterfaceId* _visuId;
  const char* _viewName;
  QRVHandle<QRVMechGeomVisu> _letter;
  QRVRep_var _rep;
  bool _upToDate = false;
  std::vector<QRVBaseUnknown_var> _modifications;
};
