// The operator behind QRVZLPChangeSurfaceOperator: it rebuilds the listed faces of a body on their new
// surfaces, shell by shell, and keeps the faces it could not change.
#pragma once

#include "QRVSmInternalTopoOperator.h"
#include "QRVZLPChangeSurfaceOperator.h"

class QRVSmBody;

class QRV_EXPORT QRVSmChangeSurfaceOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmChangeSurfaceOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body);
  ~QRVSmChangeSurfaceOperator() override;

  HRESULT SetBody(QRVBody* body);
  HRESULT SetFacesAndSurfaces(const QRVListPtrQRVFace& faces, const QRVListPtrQRVSurface& surfaces);
  HRESULT AddFaceAndSurface(QRVFace* face, QRVSurface* surface);
  QRVBody* GetBody() const { return _body; }
  HRESULT GetFacesAndSurfaces(QRVListPtrQRVFace& faces, QRVListPtrQRVSurface& surfaces) const;
  HRESULT GetNotModifiedFaces(QRVListPtrQRVFace& faces) const;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 protected:
  int RunOperator() override;

 private:
  // The shell rebuilt with its listed faces on their new surfaces: null and 0 when nothing is listed any
  // more, null and E_FAIL when its pieces do not make one shell again.
  HRESULT ChangeShellSurfaces(QRVShell* shell, QRVSmBody& tool, QRVTopData& topData, QRVDomain*& output);
  // The face rebuilt on the surface, as a one-shell body oriented as the face is in its shell.
  HRESULT ChangeFaceSurface(QRVFace* face, short side, QRVSurface* surface, QRVSmBody& tool,
                            QRVTopData& topData, QRVBody*& output);
  void ReportReplacedEdges(const QRVKBWJournalList* local, QRVBody* result) const;
  void DumpFacesAndSurfaces(QRVKBWOutput& output, const QRVListPtrQRVFace& faces,
                            const QRVListPtrQRVSurface& surfaces) const;

  QRVBody* _body = nullptr;
  QRVListPtrQRVFace _faces;
  QRVListPtrQRVSurface _surfaces;
  QRVListPtrQRVFace _notModifiedFaces;
  QRVListPtrQRVSurface _notModifiedSurfaces;
};

// The public face of the operator, which forwards to the one it owns.
class QRVZLPChangeSurfaceOperatorImpl : public QRVZLPChangeSurfaceOperator {
 public:
  QRVZLPChangeSurfaceOperatorImpl() = default;
  ~QRVZLPChangeSurfaceOperatorImpl() override;

  // Replaces an operator made before.
  void CreateOperator(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body);
  QRVSmChangeSurfaceOperator* GetOperator() const { return _operator; }

  HRESULT SetBody(QRVBody* body) override;
  HRESULT SetFacesAndSurfaces(const QRVListPtrQRVFace& faces, const QRVListPtrQRVSurface& surfaces) override;
  HRESULT AddFaceAndSurface(QRVFace* face, QRVSurface* surface) override;
  QRVBody* GetBody() override;
  HRESULT GetFacesAndSurfaces(QRVListPtrQRVFace& faces, QRVListPtrQRVSurface& surfaces) override;
  HRESULT GetNotModifiedFaces(QRVListPtrQRVFace& faces) override;
  int Run() override;
  QRVBody* GetResult() override;

 private:
  QRVSmChangeSurfaceOperator* _operator = nullptr;
};

extern "C" QRV_EXPORT QRVSmChangeSurfaceOperator* QRVLoadQRVSmChangeSurfaceOperator(QRVKBWStream& stream,
                                                                                    void* unused,
                                                                                    short version);
