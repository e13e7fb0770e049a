#include "Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <limits>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVMathVector.h"
#include "QRVTopologyChecks.h"

namespace {

// The direction the viewer looks along, and the screen's axes: from above, in front and to the left.
struct View {
  QRVMathVector right, up, towards;
  View() {
    const double pi = std::acos(-1.0);
    const double turn = -pi / 6, tilt = pi / 5;
    right = {std::cos(turn), std::sin(turn), 0};
    const QRVMathVector ahead(-std::sin(turn), std::cos(turn), 0);
    towards = std::cos(tilt) * ahead + QRVMathVector(0, 0, -std::sin(tilt));
    up = right ^ towards;
  }
};

struct Flat {
  std::array<double, 6> corners;  // x, y of three corners on the screen
  double depth;
  double light;
};

QRVMathVector Of(const QRVMathPoint& point) { return {point.GetX(), point.GetY(), point.GetZ()}; }

std::vector<Flat> Project(const QRVBody& body, const QRVMathBox& known, const View& view) {
  std::vector<Flat> flats;
  const QRVMathVector light = QRVMathVector(-0.4, 0.3, 1) * (1 / QRVMathVector(-0.4, 0.3, 1).Norm());
  // Two panels share 720 pixels, so that a panel as wide as the body's size has a pixel of a 360th of it:
  // a deflection of half that pixel is as fine as the picture shows, and the mesh of a large part stays
  // small.
  const QRVMathBox box = known.IsEmpty() ? QRVBodyKernelBox(body) : known;
  const double deflection = std::max(0.05, (box.GetHigh() - box.GetLow()).Norm() / 720);
  for (const auto& [a, b, c] : QRVBodyTriangles(body, deflection, view.towards)) {
    QRVMathVector normal = (b - a) ^ (c - a);
    const double length = normal.Norm();
    if (length <= 0) continue;
    normal *= 1 / length;
    if (normal * view.towards >= 0) continue;  // faces away from the viewer
    Flat flat{};
    int i = 0;
    for (const QRVMathPoint* corner : {&a, &b, &c}) {
      flat.corners[i++] = Of(*corner) * view.right;
      flat.corners[i++] = -(Of(*corner) * view.up);
    }
    flat.depth = (Of(a) + Of(b) + Of(c)) * view.towards / 3;
    flat.light = 0.35 + 0.65 * std::max(0.0, normal * light);
    flats.push_back(flat);
  }
  // Farthest first, so that nearer triangles cover them.
  std::sort(flats.begin(), flats.end(), [](const Flat& p, const Flat& q) { return p.depth > q.depth; });
  return flats;
}

// The edges of the wires as segments on the screen: x, y of both ends.
std::vector<std::array<double, 4>> ProjectWires(const QRVBody* wires, const View& view) {
  std::vector<std::array<double, 4>> segments;
  if (!wires) return segments;
  for (QRVCell* cell : wires->GetAllCells(1))
    if (const auto* edge = dynamic_cast<const QRVEdge*>(cell)) {
      const QRVMathVector a = Of(edge->GetPointAt(QRVEdge::Start)), b = Of(edge->GetPointAt(QRVEdge::End));
      segments.push_back({a * view.right, -(a * view.up), b * view.right, -(b * view.up)});
    }
  return segments;
}

struct Bounds {
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  void Add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

}  // namespace

bool WritePicture(const std::vector<PicturePanel>& panels, const std::string& path) {
  const View view;
  std::vector<std::vector<Flat>> projected;
  std::vector<std::vector<std::array<double, 4>>> outlines;
  std::vector<Bounds> bounds;
  double width = 0, height = 0;
  // Each panel's body is meshed and projected on its own thread: the bodies are only read.
  std::vector<std::future<std::vector<Flat>>> meshed;
  for (const PicturePanel& panel : panels)
    meshed.push_back(std::async(std::launch::async, [&panel, &view] {
      return panel.body ? Project(*panel.body, panel.box, view) : std::vector<Flat>{};
    }));
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const PicturePanel& panel = panels[p];
    projected.push_back(meshed[p].get());
    Bounds box;
    for (const Flat& flat : projected.back())
      for (int i = 0; i < 6; i += 2) box.Add(flat.corners[i], flat.corners[i + 1]);
    outlines.push_back(ProjectWires(panel.outline, view));
    for (const auto& segment : outlines.back()) {
      box.Add(segment[0], segment[1]);
      box.Add(segment[2], segment[3]);
    }
    if (projected.back().empty() && outlines.back().empty()) box.Add(0, 0);
    bounds.push_back(box);
    width += box.x1 - box.x0;
    height = std::max(height, box.y1 - box.y0);
  }
  const double scale = 720 / std::max(width, 1.0), margin = 24, gap = 40, title = 28;
  const double pictureWidth = width * scale + gap * double(panels.size() - 1) + 2 * margin;
  const double pictureHeight = height * scale + title + 2 * margin;

  std::ofstream out(path);
  if (!out) return false;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << std::lround(pictureWidth) << "\" height=\""
      << std::lround(pictureHeight) << "\" font-family=\"sans-serif\" font-size=\"16\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  double left = margin;
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const Bounds& box = bounds[p];
    out << "<text x=\"" << left << "\" y=\"" << margin + 16 << "\">" << panels[p].title
        << "</text>\n<g stroke-width=\"0.6\" stroke-linejoin=\"round\">\n";
    // Triangles of one shade that follow each other in the drawing order make one path, filled and
    // outlined in that shade (the outline closes the seams between them); corners to a tenth of a pixel.
    std::string path;
    // A coordinate in tenths of a pixel, without trailing zeros: "238.6", "75".
    const auto number = [&](double value) {
      const long tenths = std::lround(value * 10);
      char text[32];
      const int length =
          tenths % 10 == 0 ? std::snprintf(text, sizeof text, "%ld", tenths / 10)
                           : std::snprintf(text, sizeof text, "%ld.%ld", tenths / 10, std::labs(tenths % 10));
      path.append(text, std::size_t(length));
    };
    const auto point = [&](const Flat& flat, int i) {
      number(left + (flat.corners[i] - box.x0) * scale);
      path += ',';
      number(margin + title + (flat.corners[i + 1] - box.y0) * scale);
    };
    const std::vector<Flat>& flats = projected[p];
    for (std::size_t first = 0; first < flats.size();) {
      const int shade = int(std::lround(255 * flats[first].light));
      char colour[8];
      std::snprintf(colour, sizeof colour, "#%02x%02x%02x", shade * 150 / 255 + 60, shade * 170 / 255 + 60,
                    shade * 200 / 255 + 55);
      path.clear();
      std::size_t next = first;
      for (; next < flats.size() && int(std::lround(255 * flats[next].light)) == shade; ++next) {
        path += 'M';
        point(flats[next], 0);
        path += 'L';
        point(flats[next], 2);
        path += ' ';
        point(flats[next], 4);
        path += 'Z';
      }
      out << "<path fill=\"" << colour << "\" stroke=\"" << colour << "\" d=\"" << path << "\"/>\n";
      first = next;
    }
    if (!outlines[p].empty()) {
      path.clear();
      for (const auto& segment : outlines[p]) {
        const Flat ends{{segment[0], segment[1], segment[2], segment[3], 0, 0}, 0, 0};
        path += 'M';
        point(ends, 0);
        path += 'L';
        point(ends, 2);
      }
      out << "<path fill=\"none\" stroke=\"#b03030\" stroke-width=\"1.5\" d=\"" << path << "\"/>\n";
    }
    out << "</g>\n";
    left += (box.x1 - box.x0) * scale + gap;
  }
  out << "</svg>\n";
  return bool(out);
}
