// Interior points of a folded face, placed in the (u, v) plane of its surface by linear interpolation:
// between the mapped points of the boundary edges above and below them, or else between lines fitted
// along iso-curves of the surface, whose crossings with the boundary are mapped as edge points.
#include <algorithm>
#include <memory>
#include <vector>

#include "QRVEZLPUVData.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVLayDown.h"
#include "QRVPoint.h"
#include "QRVSmOwnedBody.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopTools.h"

namespace {

// The mapped samples of one boundary edge, ordered by u.
struct EdgeSamples {
  QRVEdge* edge = nullptr;
  std::vector<double> u, v;
  std::vector<double> x, y, z;
  double lowU = QRVMathInfinite;
  double highU = -QRVMathInfinite;

  // The five arrays stay parallel and sorted by u, because the segment search in
  // InterpolateBetweenEdges reads neighbours as segments. With u = {0, 2, 5}, a sample at 3 goes
  // in at index 2, before 5. A value equal to the last one goes to the end, and one equal to the
  // first goes to the front.
  void Add(double su, double sv, const double* point) {
    std::size_t at = u.size();
    if (!u.empty() && su < u.back()) {
      if (su <= u.front()) {
        at = 0;
      } else {
        for (std::size_t j = 1; j < u.size(); ++j)
          if (u[j - 1] <= su && su <= u[j]) {
            at = j;
            break;
          }
      }
    }
    u.insert(u.begin() + static_cast<std::ptrdiff_t>(at), su);
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), sv);
    x.insert(x.begin() + static_cast<std::ptrdiff_t>(at), point[0]);
    y.insert(y.begin() + static_cast<std::ptrdiff_t>(at), point[1]);
    z.insert(z.begin() + static_cast<std::ptrdiff_t>(at), point[2]);
    lowU = std::min(lowU, su);
    highU = std::max(highU, su);
  }
};

// An edge that passes the point's u, with its segment and the ratio along it.
struct Candidate {
  // Stays null until an edge is found. It points into the caller's vector of samples, which must
  // not be resized while a candidate is in use.
  const EdgeSamples* samples = nullptr;
  std::size_t segment = 0;  // the samples segment - 1 and segment
  double lambda = 0;
};

// Needs segment >= 1 and a non-null samples. A lambda of 0 gives the sample segment - 1 and 1
// gives the sample segment; the tolerance on u lets it fall slightly outside that range.
void PointOn(const Candidate& candidate, double point[3]) {
  const EdgeSamples& s = *candidate.samples;
  const std::size_t j = candidate.segment;
  const double l = candidate.lambda;
  point[0] = (1 - l) * s.x[j - 1] + l * s.x[j];
  point[1] = (1 - l) * s.y[j - 1] + l * s.y[j];
  point[2] = (1 - l) * s.z[j - 1] + l * s.z[j];
}

// X, Y and Z along an iso-line as functions of v: slope and intercept of each.
struct IsoLine {
  // The u of the iso-curve.
  double value = 0;
  // For coordinate c (0 to 2), the slope is at 2 * c and the intercept at 2 * c + 1.
  double coefficients[6] = {};
};

}  // namespace

// Returns 0 only when each record ends up resolved. A point that cannot be placed keeps its state
// and its three doubles in flat, and the others are still placed.
unsigned char QRVEZLPUVData::InterpolateBetweenEdges(QRVFace* face, PointRecords& records, double* flat) {
  QRVGeoFactory* factory = face ? face->GetFactory() : nullptr;
  if (!factory) return 1;
  const double r = factory->GetTolerance().GetResolution();
  std::vector<QRVEdge*> distinct;
  for (QRVEdge* edge : records.edge)
    if (edge && std::find(distinct.begin(), distinct.end(), edge) == distinct.end()) distinct.push_back(edge);
  // An edge offers at most one v per point, so a point needs two edges to have one above and one
  // below.
  if (distinct.size() < 2) return 1;

  std::vector<EdgeSamples> samples(distinct.size());
  const int count = records.Size();
  // The samples are gathered before any interior point is resolved, so interpolated points never
  // serve as support for others.
  for (std::size_t k = 0; k < distinct.size(); ++k) {
    samples[k].edge = distinct[k];
    for (int i = 0; i < count; ++i)
      if (records.edge[i] == distinct[k] && records.resolved[i] == 1 && records.hasSurfaceParam[i])
        samples[k].Add(records.u[i], records.v[i], flat + 3 * i);
  }

  unsigned char failure = 0;
  for (int i = 0; i < count; ++i) {
    if (records.resolved[i] == 1) continue;
    if (!records.hasSurfaceParam[i]) {
      failure = 1;
      continue;
    }
    const double u = records.u[i];
    const double v = records.v[i];
    Candidate above, below;
    double vAbove = QRVMathInfinite, vBelow = -QRVMathInfinite;
    for (const EdgeSamples& edge : samples) {
      // An edge that received no sample still has its inverted infinite limits and fails this
      // test.
      if (!(edge.lowU - r < u && u < edge.highU + r)) continue;
      for (std::size_t j = 1; j < edge.u.size(); ++j) {
        if (!(edge.u[j - 1] - r <= u && u <= edge.u[j] + r)) continue;
        const double du = edge.u[j] - edge.u[j - 1];
        // du divides in the ratio, so a segment that hardly advances in u gives no candidate.
        if (du > r) {
          const double lambda = (u - edge.u[j - 1]) / du;
          const double vk = (1 - lambda) * edge.v[j - 1] + lambda * edge.v[j];
          // A point exactly on an edge counts as below it. Among several edges the nearest on each
          // side wins, which keeps the interpolation from spanning a hole or a notch.
          if (v <= vk) {
            if (vk < vAbove) vAbove = vk, above = {&edge, j, lambda};
          } else if (vk > vBelow) {
            vBelow = vk, below = {&edge, j, lambda};
          }
        }
        break;
      }
    }
    // The distance between the two edges divides in mu, so it must exceed the resolution. With
    // vBelow = 2, vAbove = 6 and v = 3, mu is 0.25: a quarter of the upper point and three
    // quarters of the lower one.
    if (above.samples && below.samples && vAbove - vBelow > r) {
      double pa[3], pb[3];
      PointOn(above, pa);
      PointOn(below, pb);
      const double mu = (v - vBelow) / (vAbove - vBelow);
      for (int c = 0; c < 3; ++c) flat[3 * i + c] = mu * pa[c] + (1 - mu) * pb[c];
      records.resolved[i] = 1;
    } else {
      failure = 1;
    }
  }
  return failure;
}

// Works only on records whose resolved is 0. It also returns 1 when there is nothing to place or
// when fewer than two iso-curves give a line, and flat is then untouched.
unsigned char QRVEZLPUVData::InterpolateByIsoCurves(QRVFace* face, QRVBody* faceBody, QRVBody* wireBody,
                                                    QRVFace* flatFace, PointRecords& records, double* flat) {
  if (!face || !faceBody || !wireBody) return 1;
  const int count = records.Size();
  bool pending = false;
  for (int i = 0; i < count; ++i)
    pending = pending || (records.resolved[i] == 0 && records.hasSurfaceParam[i]);
  if (!pending) return 1;
  QRVGeoFactory* factory = face->GetFactory();
  QRVSurface* surface = face->GetSurface();
  if (!factory || !surface) return 1;
  const double r = factory->GetTolerance().GetResolution();

  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  face->GetLimits().GetExtremities(lowU, highU, lowV, highV);

  std::vector<IsoLine> lines;
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  // Five iso-curves spread evenly over the u range: for 0 to 8 they stand at 0, 2, 4, 6 and 8.
  // Their increasing order leaves lines sorted by value, which the search for the interval relies
  // on.
  for (int k = 0; k <= 4; ++k) {
    const double uk = lowU + k / 4.0 * (highU - lowU);
    // The iso-curve u = uk, whatever v it is made through, runs with v as its parameter.
    QRVPCurve* iso = factory->CreateIsoCurve(*surface, true, uk);
    if (!iso) continue;
    const QRVCrvLimits limits(lowV, highV);
    QRVSmOwnedBody wire;
    QRVSmOwnedBody laid;
    try {
      QRVCurve* curves[] = {iso};
      const short signs[] = {1};
      const std::unique_ptr<QRVWireOperator> maker(
          QRVCreateTopWire(factory, &topData, 1, curves, &limits, signs));
      if (maker && maker->Run() >= 0) wire = QRVSmOwnedBody(*factory, maker->GetResult());
      if (wire) {
        const std::unique_ptr<QRVLayDownOperator> layDown(
            QRVCreateTopLayDown(factory, &topData, wire.Get(), faceBody));
        if (layDown) {
          layDown->SetTolerance(100 * r);
          layDown->Run();
          // The operator may hand back its input; taking that as laid too would give one body two
          // owners.
          if (QRVBody* result = layDown->GetResult(); result && result != wire.Get())
            laid = QRVSmOwnedBody(*factory, result);
        }
      }
    } catch (const QRVException&) {
      // An iso-curve that cannot be laid down is only skipped: its error is cleared and the others
      // still count.
      QRVError::QRVCleanLastError();
    }
    if (!laid) {
      // The wire is built on the iso-curve, so it is given up before the curve is removed.
      wire = QRVSmOwnedBody();
      factory->Remove(iso);
      continue;
    }

    // The crossings of the laid iso-curve with the face's boundary, keyed by their v.
    PointRecords crossings(0);
    std::vector<double> keys;
    for (QRVDomain* domain : laid->GetDomains()) {
      auto* laidWire = dynamic_cast<QRVWire*>(domain);
      if (!laidWire) continue;
      QRVVertex* ends[2] = {nullptr, nullptr};
      laidWire->GetExtremities(ends[0], ends[1]);
      for (QRVVertex* end : ends) {
        if (!end) continue;
        // The first carrier that yields an edge and its surface parameters ends the loop, so each
        // end gives at most one crossing.
        for (QRVCell* carrier : end->GetCarriers(faceBody)) {
          auto* onCurve = dynamic_cast<QRVPointOnEdgeCurve*>(end->GetPointOnCarrier(*carrier, faceBody));
          if (!onCurve) continue;
          QRVEdgeCurve* curve = onCurve->GetEdgeCurve();
          QRVEdge* edge = dynamic_cast<QRVEdge*>(carrier);
          // An end that falls on a vertex of the boundary has no edge as carrier. The edge is then
          // the one around that vertex whose edge curve bears the point.
          if (!edge && dynamic_cast<QRVVertex*>(carrier)) {
            QRVListPtrQRVCell around;
            QRVTopTools::GetBnddCells(carrier, wireBody, around);
            for (QRVCell* cell : around)
              if (auto* candidate = dynamic_cast<QRVEdge*>(cell);
                  candidate && candidate->GetEdgeCurve() == curve) {
                edge = candidate;
                break;
              }
          }
          QRVSurParam uv;
          if (!edge || !curve || !GetSurfaceParamOnEdge(curve, onCurve->GetParam(), face, uv)) continue;
          crossings.resolved.push_back(0);
          crossings.edge.push_back(edge);
          crossings.edgeParam.push_back(onCurve->GetParam());
          crossings.hasSurfaceParam.push_back(1);
          crossings.u.push_back(uv.GetParamU());
          crossings.v.push_back(uv.GetParamV());
          keys.push_back(uv.GetParamV());
          break;
        }
      }
    }
    if (crossings.Size() < 2) continue;

    std::vector<double> mapped(3 * static_cast<std::size_t>(crossings.Size()), 0.0);
    MapEdgePoints(crossings, face, flatFace, mapped.data());
    // Only the mapped crossings with the highest and the lowest v define the line; those in
    // between are ignored.
    int found = 0, high = -1, low = -1;
    for (int c = 0; c < crossings.Size(); ++c) {
      if (crossings.resolved[c] != 1) continue;
      ++found;
      if (high < 0 || keys[c] > keys[high]) high = c;
      if (low < 0 || keys[c] < keys[low]) low = c;
    }
    // The difference of the keys divides in the slope, so two crossings at nearly the same v give
    // no line.
    if (found < 2 || keys[high] - keys[low] <= r) continue;
    IsoLine line;
    line.value = uk;
    for (int c = 0; c < 3; ++c) {
      // With x = 10 at v = 1 and x = 18 at v = 5, the slope is 2 and the intercept 8, so v = 3
      // gives 14.
      const double slope = (mapped[3 * high + c] - mapped[3 * low + c]) / (keys[high] - keys[low]);
      line.coefficients[2 * c] = slope;
      line.coefficients[2 * c + 1] = mapped[3 * low + c] - slope * keys[low];
    }
    lines.push_back(line);
  }
  if (lines.size() < 2) return 1;

  unsigned char failure = 0;
  const std::size_t last = lines.size() - 1;
  for (int i = 0; i < count; ++i) {
    if (records.resolved[i] != 0) continue;
    if (!records.hasSurfaceParam[i]) {
      failure = 1;
      continue;
    }
    const double u = records.u[i];
    const double v = records.v[i];
    // The intervals run from 0 to last - 1, so last itself can mark that no interval was found.
    std::size_t j = last;  // none found
    // Beyond the first or last line kept, the nearest pair of lines is extended. This also covers
    // a margin left by an iso-curve that was dropped at a limit of the face.
    if (u < lines.front().value) {
      j = 0;
    } else if (u > lines.back().value) {
      j = last - 1;
    } else {
      for (std::size_t at = 0; at < last; ++at)
        if (lines[at].value <= u && u <= lines[at + 1].value) {
          j = at;
          break;
        }
    }
    if (j == last) {
      failure = 1;
      continue;
    }
    // Slopes and intercepts are themselves interpolated in u: a slope of 2 at u = 0 and of 4 at u
    // = 4 gives 2.5 at u = 1. Lines closer than the resolution are averaged, which avoids dividing
    // by almost nothing.
    const double dK = lines[j + 1].value - lines[j].value;
    double c[6];
    for (int m = 0; m < 6; ++m) {
      const double a = lines[j].coefficients[m];
      const double b = lines[j + 1].coefficients[m];
      c[m] = dK > r ? a + (b - a) / dK * (u - lines[j].value) : (a + b) / 2;
    }
    for (int m = 0; m < 3; ++m) flat[3 * i + m] = c[2 * m] * v + c[2 * m + 1];
    records.resolved[i] = 1;
  }
  return failure;
}
