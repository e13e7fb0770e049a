// The shell unfolders: one shell of a surface body laid flat, as one shell of true planes.
//
// The exact unfolder takes a shell of ruled faces. Each face is developed alone (planes and cylinders
// keep their p-curves, cones unroll by the polar formula, other ruled faces by the turn of their
// rulings), and the faces are placed breadth first from the initial face, each by the rigid motion of
// the plane that matches a shared edge. A shared edge whose two images differ is opened. Creating it
// throws a QRVTopOpInError, whose diagnosis "TopOpInTearingLeadsToNonConnexResult_ERR_7660" holds bodies
// of the offending edges, when the faces cannot be joined into one flat shell, as across a curved crease.
//
// The free-form unfolder lays any shell flat. It keeps the exact layout when every face is developable
// and one rigid motion meets all its anchors, and flattens the shell by least squares otherwise.
//
// Both give, per face, the image face and a 2D transformation of parameters: exact for planes and
// cylinders, a best fit otherwise. Each image face lies on a plane of its own that remembers the true
// development, so that a develop map made from the face and its image carries points exactly. The
// journal has a modification per face, edge and vertex, and for each opened edge a creation (21) of its
// two images from its two faces.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVList.h"
#include "QRVMathPlane.h"
#include "QRVMathTransformation.h"
#include "QRVTopOperator.h"
#include "QRVVertex.h"

class QRVShell;
class QRVTopShellUnfold;
struct QRVShellUnfoldLayout;
struct QRVShellUnfoldState;

// The exact unfolder, which the caller deletes, of the shell of the body (null: its only shell), opening
// the tear edges (null for none), by method 0. A null factory or body, or a body of other than one shell,
// throws an input error; so does a layout that cannot be one flat shell (see above).
QRV_EXPORT QRVTopShellUnfold* QRVCreateTopShellUnfold(QRVGeoFactory* factory, QRVTopData* topData,
                                                      QRVBody* body, QRVShell* shell,
                                                      const QRVListPtrQRVEdge* tearEdges = nullptr,
                                                      int method = 0);
// The free-form unfolder, which the caller deletes, of the shell of the body (null: its only shell).
QRV_EXPORT QRVTopShellUnfold* QRVCreateTopFrFShellUnfold(QRVGeoFactory* factory, QRVTopData* topData,
                                                         QRVBody* body, QRVShell* shell = nullptr);

class QRV_EXPORT QRVTopShellUnfold : public QRVTopOperator {
 public:
  ~QRVTopShellUnfold() override;

  // Whether this is the free-form unfolder.
  bool IsFreeForm() const;

  // Options of the layout's quality; accepted and ignored.
  virtual void SetOption(int option);
  virtual void SetOption(bool active, int option);
  virtual void SetExtraOption();

  // The initial vertex, the tangent of the initial edge there and the normal of the initial face as the
  // shell orients it stay where they are. Without them the first face of the shell keeps its place, at its
  // first vertex.
  virtual void SetInitialLocation(QRVVertex* vertex, QRVEdge* edge, QRVFace* face);

  // The edges to open, added to those given at creation. Returns 0, with in the first list the further
  // edges that the unfolder will have to open by itself (one line of a tube; none for a disc, with or
  // without holes) and an empty second list.
  virtual int SetTearEdges(const QRVListPtrQRVEdge& edges, QRVListPtrQRVEdge& candidates,
                           QRVListPtrQRVEdge& others);

  // The plane the result lies on. When it differs from the tangent plane at the initial location, the
  // result is turned and moved onto it by the shortest motion.
  virtual void SetTargetPlane(const QRVMathPlane& plane);

  // Anchors. Wires to move land on their images (projected on the target plane, matched edge by edge in
  // proportion to length), with two end angles per wire and one object per wire from the map factory
  // that remembers its edge pairs and their maps. Fixed edges stay in place, with two end angles each.
  // The exact unfolder takes the calls and no chains: its caller moves the result itself.
  virtual void SetWiresToMove(const QRVListPtrQRVBody& wires, const QRVListPtrQRVBody& images,
                              const QRVRawColldouble& angles, QRVGeometry* const* wireObjects, int count);
  virtual void SetEdgesToFix(const QRVListPtrQRVCell& edges, const QRVRawColldouble& angles);

  // After a run: the image of a face of the shell and the transformation of its parameters onto the
  // image's (the transformation is left as given when there is no image). Null for a face it never had.
  virtual QRVFace* GetImage(const QRVFace* face, QRVMathTransformation2D& uv) const;

  // After a run: the least, greatest and mean ratio of flat to folded length over the edges of the shell,
  // whatever the type asked for, which is left as given. Returns 0, or 1 before a run or with a null
  // value pointer.
  virtual int GetDistortion(int* type, double* least, double* greatest, double* mean) const;

  // Queries of the layout's quality that no caller reads; each answers 1.
  virtual int GetResultQueryA(int item, double& value) const;
  virtual int GetResultQueryB(int item, double& first, double& second, void* reserved) const;
  virtual int GetResultQueryC(int item, int& count, double& value, void* reserved) const;

 protected:
  // The shell may be null when the body has one. The layout of the exact method is made at once.
  QRVTopShellUnfold(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, QRVShell* shell,
                    const QRVListPtrQRVEdge* tearEdges, int method, bool freeForm);

  int RunOperator() override;

  // The free-form flattening, which every run of the free-form unfolder calls with the exact layout: the
  // faces that unroll developed and placed, the others without a development. It keeps that layout when
  // every face unrolls and one rigid motion meets all the anchors; otherwise it gives every face a
  // development and a place (and may make the layout's frame final). It returns S_OK or a code that names
  // its error. The exact unfolder's own version keeps its exact layout.
  virtual HRESULT FlattenNonDevelopable(QRVShellUnfoldLayout& layout);

  // What the anchors and the target plane were set to.
  const QRVListPtrQRVBody& GetWiresToMove() const;
  const QRVListPtrQRVBody& GetWireImages() const;
  const QRVRawColldouble& GetChainAngles() const;
  const QRVListPtrQRVGeometry& GetWireObjects() const;
  const QRVListPtrQRVCell& GetEdgesToFix() const;
  const QRVRawColldouble& GetFixedEdgeAngles() const;
  // Null when none was set.
  const QRVMathPlane* GetTargetPlane() const;

  QRVBody* GetInputBody() const;
  QRVShell* GetShell() const;

 private:
  friend QRVTopShellUnfold* QRVCreateTopShellUnfold(QRVGeoFactory*, QRVTopData*, QRVBody*, QRVShell*,
                                                    const QRVListPtrQRVEdge*, int);
  friend QRVTopShellUnfold* QRVCreateTopFrFShellUnfold(QRVGeoFactory*, QRVTopData*, QRVBody*, QRVShell*);

  std::unique_ptr<QRVShellUnfoldState> _state;
};
