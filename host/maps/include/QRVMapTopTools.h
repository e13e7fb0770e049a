// Tools over maps and the bodies they carry, made on a factory and either a configuration or a top data.
// The tools keep a journal of their own: the caller takes it, or inserts it into the top data's.
#pragma once

#include <memory>

#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"

class QRVCell;
class QRVDomain;
class QRVEdge;
class QRVFace;
class QRVGeoFactory;
class QRVIMapFactory;
class QRVKBWStream;
class QRVSoftwareConfiguration;
class QRVTopOperator;
class QRVTransfoManager;
struct QRVTopData;

class QRV_EXPORT QRVMapTopTools {
 public:
  QRVMapTopTools(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration);
  QRVMapTopTools(QRVGeoFactory* factory, QRVTopData* topData);
  ~QRVMapTopTools();

  // A rigidly moved copy of the body, as the manager makes it: in mode 0 by the map's exit motion E with
  // the flat side only, in mode 1 by E^-1 with the folded side only. The face is not used.
  QRVBody* SmartTransformation(QRVIMapTransformation* map, QRVBody* body, QRVFace* face,
                               QRVMapTransformationMode mode);

  // The body whose edges and faces the induced motion is asked about.
  void SetWorkingBody(QRVBody* body);
  // The rigid motion that agrees with the map at the middle of an edge in position, tangent and face
  // normal. For a face cell, its common edge with the face is used. With UnfoldToFold the edge is in the
  // flat view and the motion leads back to the folded one. A develop map follows the same rule through its
  // surfaces and sign, whatever its placement; a foreign map answers its placement.
  HRESULT GetInducedMathTransformation(QRVIMapTransformation* map, QRVCell* cell, QRVFace* face,
                                       QRVMapTransformationMode mode, QRVMathTransformation& motion) const;

  // The cells that reports name: faces and free edges of shells, edges of wires, end vertices of open
  // wires and lone vertices; never an edge between two faces. Appended to the list.
  static void GetFollowedCells(const QRVBody* body, QRVList<QRVCell*>& cells);

  // A domain of the dimension of the cells, and a body of one domain per dimension, that share the
  // given cells with their signs (1 where none is given). The flag is accepted and ignored.
  QRVDomain* CreateDomain(QRVBody& owner, const QRVList<QRVCell*>& cells, const QRVList<short>& signs) const;
  QRVBody* CreateBody(const QRVList<QRVCell*>& cells, const QRVList<short>& signs, int flag = 1) const;
  // A new body over the same cells; shared p-circles need not be removed from this host's cells.
  QRVBody* RemoveSharedPCircles(QRVBody* body) const;

  // A journal, which the caller owns, with a modification from each cell of the body to its image in the
  // copy manager. The last argument is accepted and ignored.
  std::unique_ptr<QRVKBWJournalList> JournalMaker(const QRVBody* body, const QRVTransfoManager& manager,
                                                  int = 1) const;

  // A map written inline, with its values and data but without its source, target and distance, and
  // read back as a new map of the factory. No map is written as a record of its own and read back as
  // null; without a factory a record is read through and gives null too.
  static HRESULT Stream(QRVKBWStream& stream, const QRVIMapTransformation* map);
  static QRVIMapTransformation_var Unstream(QRVKBWStream& stream, QRVIMapFactory* factory);
  // Declares the map, with its data's bodies, as a replay input of the operator.
  static void AddToOperator(QRVTopOperator& op, QRVIMapTransformation* map);

  QRVKBWJournalList* GetJournal() const;
  std::unique_ptr<QRVKBWJournalList> TakeJournal();
  // Hands the journal over to the top data's, when there is one.
  void InsertJournal();

 private:
  QRVGeoFactory* _factory;
  QRVSoftwareConfiguration* _configuration;
  QRVKBWJournalList* _target;
  std::unique_ptr<QRVKBWJournalList> _journal;
  QRVBody* _workingBody = nullptr;
};
