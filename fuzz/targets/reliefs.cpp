// Replay records of the corner-relief operators: the reliefs of one corner (circle, square, each about a
// given centre, and the user's wire), and those of the multi corner relief (the shape operator with a
// profile of each kind, its slave in the other view, the transform of its wires and the volume cut).
#include "FuzzRecords.h"
#include "QRVSmBendingProfile.h"
#include "QRVSmCenterCircleCornerReliefOperator.h"
#include "QRVSmCenterCircleProfile.h"
#include "QRVSmCenterSquareCornerReliefOperator.h"
#include "QRVSmCenterSquareProfile.h"
#include "QRVSmCircleCornerReliefOperator.h"
#include "QRVSmDefinedCornerReliefOperator.h"
#include "QRVSmDefinedProfile.h"
#include "QRVSmInterCircleProfile.h"
#include "QRVSmInterSquareProfile.h"
#include "QRVSmShapeCornerReliefOperator.h"
#include "QRVSmSlaveShapeCornerReliefOperator.h"
#include "QRVSmSquareCornerReliefOperator.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransformCornerReliefShapeOperator.h"
#include "QRVSmVolumeCornerReliefOperator.h"

namespace {
// Builds one operator of each corner-relief kind on a shared plate and registers it under its
// identifier, so that its record can be written and replayed. The constructor does all the work:
// it picks two plate faces as bends, makes the geometry the reliefs need, then adds the
// single-corner operators, the multi-corner ones and finally bare ones. The operators are
// constructed here but not run. Profiles and transform edges are built before the operators that
// take them, and the two vectors own them because the lists handed over hold raw pointers.
struct Reliefs : FuzzRecorded {
  // Owns what the list of profiles points at. Growing the vector moves the unique_ptrs but not the
  // profiles, so raw pointers taken from it stay good.
  std::vector<std::unique_ptr<QRVSmProfile>> profiles;
  // The same ownership for the transform edges, which two operators share through one list.
  std::vector<std::unique_ptr<QRVSmTransfoEdge>> transfoEdges;

  // The base is complete before this body runs, so the sheet, its plate and the journal data can
  // be used from the first line.
  Reliefs() {
    QRVGeoFactory* factory = Factory();
    QRVBody* plate = sheet.plate;
    const auto faces = plate->GetAllCells(2);
    // The single-corner operators take both bend faces in one list, while a profile takes one list
    // for each side, hence the same two faces again as first and second.
    const QRVListPtrQRVCell bends{faces[1], faces[2]}, first{faces[1]}, second{faces[2]};
    // One factor for each face of the bends list, in the same order: 0.4 for the first, 0.45 for
    // the second.
    const QRVRawColldouble kFactors{0.4, 0.45};
    const QRVMathPoint corner(100, 50, 0);
    const double t = 2;
    // The user's wire, centred on the corner: x runs 97 to 103 and y 47 to 53, that is 3 either
    // side of (100, 50). The first point is repeated at the end to close the contour.
    QRVBody* square = Polyline(*factory, {{97, 47, 0}, {103, 47, 0}, {103, 53, 0}, {97, 53, 0}, {97, 47, 0}});

    Add("QRVSmCircleCornerReliefOperator",
        new QRVSmCircleCornerReliefOperator(factory, topData, plate, bends, kFactors, 6, t, UnfoldToFold));
    Add("QRVSmCenterCircleCornerReliefOperator",
        new QRVSmCenterCircleCornerReliefOperator(factory, topData, plate, bends, kFactors, 3, corner, t,
                                                  FoldToUnfold));
    Add("QRVSmSquareCornerReliefOperator",
        new QRVSmSquareCornerReliefOperator(factory, topData, plate, bends, kFactors, 12, t, UnfoldToFold));
    Add("QRVSmCenterSquareCornerReliefOperator",
        new QRVSmCenterSquareCornerReliefOperator(factory, topData, plate, bends, kFactors, 6, corner, t,
                                                  UnfoldToFold));
    Add("QRVSmDefinedCornerReliefOperator",
        new QRVSmDefinedCornerReliefOperator(factory, topData, plate, bends, kFactors, square, t,
                                             FoldToUnfold));

    // A profile of each kind for the multi corner relief.
    profiles.push_back(
        std::make_unique<QRVSmInterSquareProfile>(first, second, QRVListPtrQRVCell{}, 0.4, 0.4, 0, 12));
    // The sizes repeat those of the single-corner operators above: 12 and 6 for the two profiles
    // without a centre, 3 and 6 for the two about the corner.
    profiles.push_back(
        std::make_unique<QRVSmInterCircleProfile>(first, second, QRVListPtrQRVCell{}, 0.4, 0.4, 0, 6));
    profiles.push_back(std::make_unique<QRVSmCenterCircleProfile>(first, second, QRVListPtrQRVCell{}, 0.4,
                                                                  0.4, 0, 3, corner));
    profiles.push_back(std::make_unique<QRVSmCenterSquareProfile>(first, second, QRVListPtrQRVCell{}, 0.4,
                                                                  0.4, 0, 6, corner));
    profiles.push_back(
        std::make_unique<QRVSmDefinedProfile>(first, second, QRVListPtrQRVCell{}, 0.4, 0.4, 0, square));
    // The one profile built from the bend faces alone, with no factors, size or centre.
    profiles.push_back(std::make_unique<QRVSmBendingProfile>(first, second, QRVListPtrQRVCell{}));
    QRVListPtrQRVSmProfile all;
    // Copies the pointers only, in the order of the vector; both the shape operator and its slave
    // receive this list.
    for (const auto& profile : profiles) all.Append(profile.get());
    Add("QRVSmShapeCornerReliefOperator",
        new QRVSmShapeCornerReliefOperator(factory, topData, plate, all, t, UnfoldToFold));

    // Transform edges along the sheet's wire, lying on the bottom face.
    QRVListPtrQRVSmRootTransfoEdge edges;
    // One transform edge for each edge of the wire, all on the same bottom face and the plate's
    // shell. The list gets the pointer after the vector has taken ownership.
    for (QRVEdge* edge : EdgesOf(*sheet.wire)) {
      transfoEdges.push_back(std::make_unique<QRVSmTransfoEdge>(
          edge, sheet.bottomFace, 1, ShellOf(*plate), nullptr, sheet.bottomFace->GetPersistentTag()));
      edges.Append(transfoEdges.back().get());
    }
    Add("QRVSmSlaveShapeCornerReliefOperator",
        new QRVSmSlaveShapeCornerReliefOperator(factory, topData, sheet.bottom, all, plate, sheet.wire, edges,
                                                t, FoldToUnfold));
    Add("QRVSmTransformCornerReliefShapeOperator",
        new QRVSmTransformCornerReliefShapeOperator(factory, topData, sheet.bottom, plate, sheet.wire, edges,
                                                    UnfoldToFold));
    Add("QRVSmVolumeCornerReliefOperator",
        new QRVSmVolumeCornerReliefOperator(factory, topData, plate, sheet.wire, t));

    // Each as its loader starts it.
    Add("QRVSmCenterCircleCornerReliefOperator", new QRVSmCenterCircleCornerReliefOperator(factory, topData),
        "QRVSmCenterCircleCornerReliefOperator-empty");
    Add("QRVSmCenterSquareCornerReliefOperator", new QRVSmCenterSquareCornerReliefOperator(factory, topData),
        "QRVSmCenterSquareCornerReliefOperator-empty");
    Add("QRVSmDefinedCornerReliefOperator", new QRVSmDefinedCornerReliefOperator(factory, topData),
        "QRVSmDefinedCornerReliefOperator-empty");
    Add("QRVSmShapeCornerReliefOperator", new QRVSmShapeCornerReliefOperator(factory, topData),
        "QRVSmShapeCornerReliefOperator-empty");
    Add("QRVSmSlaveShapeCornerReliefOperator", new QRVSmSlaveShapeCornerReliefOperator(factory, topData),
        "QRVSmSlaveShapeCornerReliefOperator-empty");
    Add("QRVSmTransformCornerReliefShapeOperator",
        new QRVSmTransformCornerReliefShapeOperator(factory, topData),
        "QRVSmTransformCornerReliefShapeOperator-empty");
    Add("QRVSmVolumeCornerReliefOperator", new QRVSmVolumeCornerReliefOperator(factory, topData),
        "QRVSmVolumeCornerReliefOperator-empty");
  }
};
}  // namespace

QRV_FUZZ_REPLAY_TARGET(Reliefs)
