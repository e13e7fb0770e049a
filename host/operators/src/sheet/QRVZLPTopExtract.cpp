/*
 * Picks faces of one body by quality bits, by a list, by a sample face or by the wires and points
 * of another body, and builds a new body with one shell for each connected set of them. The
 * setters on the envelope record the mode and its argument in the letter, and the last one called
 * decides the mode. A run turns that choice into a face list, gathers the quality bits found, then
 * joins and orients the faces through their shared edges. With another body as selector, the run
 * also regroups that body's usable wires. Found bits and wires are filled by a run, so they are
 * read after it.
 */
#include "sheet/QRVZLPTopExtract.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

#include "QRVGeoFactory.h"
#include "QRVKBWAttribute.h"
#include "QRVLayDownRun.h"
#include "QRVSheetCells.h"

// The first quality attribute met decides; 0 stands for a face that carries none.
int QRVFaceQuality(const QRVFace& face) {
  for (QRVKBWAttribute* attribute : face.GetAttributes())
    if (const auto* quality = dynamic_cast<const QRVZLPFaceQualityAttribute*>(attribute))
      return quality->GetQuality();
  return 0;
}

namespace {
// Kinds are bit masks, so one shared bit is enough: quality 1 matches kind 3, while quality 0
// matches no kind.
bool OfKind(const QRVFace& face, int kind) {
  const int quality = QRVFaceQuality(face);
  return quality != 0 && (quality & kind) != 0;
}

class ExtractLetter : public l_QRVZLPTopOperator {
 public:
  ExtractLetter(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope, QRVBody* body)
      : l_QRVZLPTopOperator(factory, topData, envelope), body(body) {
    AddInputObject(body, Referred);
  }

  enum class Select { ByKind, ByList, ByFace, ByBody };
  QRVBody* body;
  Select select = Select::ByKind;
  int kind = QRVZLPTopExtract::Both;
  QRVListPtrQRVFace faces;
  QRVFace* face = nullptr;
  QRVBody* other = nullptr;
  // The quality bits of the selected faces, joined by OR and limited to the bits of Both.
  int found = 0;
  QRVBody* useful = nullptr;

 protected:
  // Results of an earlier run are cleared first, so an early exit leaves a null result, no found
  // bits and no wires. The return value is 0 on each path; an empty selection shows only in the
  // null result.
  int RunOperator() override {
    SetResult(nullptr);
    found = 0;
    useful = nullptr;
    if (!body || !GetFactory()) return 0;
    const std::vector<QRVFace*> selected = Selected();
    for (QRVFace* chosen : selected) found |= QRVFaceQuality(*chosen) & QRVZLPTopExtract::Both;
    if (selected.empty()) return 0;
    QRVBody* result = Shells(selected);
    result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
    SetResult(result);
    if (select == Select::ByBody) useful = UsefulWires(*result);
    return 0;
  }

 private:
  std::vector<QRVFace*> FacesOfKind(int wanted) const {
    std::vector<QRVFace*> chosen;
    for (QRVCell* cell : body->GetAllCells(2))
      if (OfKind(static_cast<QRVFace&>(*cell), wanted)) chosen.push_back(static_cast<QRVFace*>(cell));
    return chosen;
  }

  // The faces of the body under a cell of the other body: its face carrier, or the top and bottom faces
  // around a carrier edge or vertex.
  void AddCarried(QRVCell& cell, std::vector<QRVFace*>& chosen) const {
    const auto add = [&chosen](QRVFace* face) {
      if (std::find(chosen.begin(), chosen.end(), face) == chosen.end()) chosen.push_back(face);
    };
    for (QRVCell* carrier : cell.GetCarriers(body)) {
      if (carrier->GetDimension() == 2) {
        add(static_cast<QRVFace*>(carrier));
        continue;
      }
      // A vertex carrier is first replaced by the edges above it, so the loop below climbs from
      // edges to faces in both cases. Faces reached this way must have a top or bottom quality,
      // which keeps out others around the edge; a direct face carrier is taken whatever its
      // quality.
      std::vector<QRVCell*> edges{carrier};
      if (carrier->GetDimension() == 0) {
        edges.clear();
        for (const QRVCellAbove& above : carrier->GetCellsAbove(body)) edges.push_back(above.cell);
      }
      for (QRVCell* edge : edges)
        for (const QRVCellAbove& above : edge->GetCellsAbove(body))
          if (OfKind(static_cast<QRVFace&>(*above.cell), QRVZLPTopExtract::Both))
            add(static_cast<QRVFace*>(above.cell));
    }
  }

  std::vector<QRVFace*> CarriedFaces() const {
    std::vector<QRVFace*> chosen;
    // A cell without a link is located as lay-down would locate it; the lay-down reads the whole body, so
    // it is set up only for the first such cell.
    std::optional<QRVLayDownRun> layDown;
    for (QRVDomain* domain : other->GetDomains()) {
      // Only points and wires select faces; shells and lumps of the other body are passed over.
      if (domain->GetDimension() > 1) continue;
      for (QRVCell* cell : domain->GetCells()) {
        if (cell->HasCarriers() || cell->BelongsTo(body)) {
          AddCarried(*cell, chosen);
          continue;
        }
        QRVBody* alone = GetFactory()->CreateBody();
        QRVDomain* holder = alone->CreateDomain(cell->GetDimension());
        holder->AddCell(*cell);
        alone->AddDomain(*holder);
        if (!layDown) layDown.emplace(*GetFactory(), *body, QRVListPtrQRVFace{}, GetResolution(), 2, nullptr);
        if (QRVBody* laid = layDown->Run(*alone))
          for (QRVCell* laidCell : laid->GetAllCells(cell->GetDimension())) AddCarried(*laidCell, chosen);
      }
    }
    // In the body's order.
    std::vector<QRVFace*> ordered;
    // Carriers turn up in the order of the other body's cells, so this pass makes the face order,
    // and with it the shell order, independent of how that body is arranged.
    for (QRVCell* cell : body->GetAllCells(2))
      if (std::find(chosen.begin(), chosen.end(), cell) != chosen.end())
        ordered.push_back(static_cast<QRVFace*>(cell));
    return ordered;
  }

  std::vector<QRVFace*> Selected() const {
    switch (select) {
      case Select::ByKind:
        return FacesOfKind(kind);
      case Select::ByFace:
        // The sample face's own bits serve as the wanted kind; a sample without a quality gives 0
        // and so selects nothing.
        return face ? FacesOfKind(QRVFaceQuality(*face)) : std::vector<QRVFace*>{};
      case Select::ByList:
        return {faces.begin(), faces.end()};
      case Select::ByBody:
        return other ? CarriedFaces() : std::vector<QRVFace*>{};
    }
    return {};
  }

  // Connected faces make a shell; a face that the body does not hold takes the sign that makes it run
  // through a shared edge against its neighbour.
  QRVBody* Shells(const std::vector<QRVFace*>& chosen) const {
    std::vector<std::size_t> parent(chosen.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&parent](std::size_t index) {
      while (parent[index] != index) index = parent[index] = parent[parent[index]];
      return index;
    };
    // For each edge, the positions in the chosen list of the faces that use it, with the edge's
    // sign in their loops.
    std::map<const QRVEdge*, std::vector<std::pair<std::size_t, short>>> uses;
    for (std::size_t index = 0; index < chosen.size(); ++index)
      for (QRVLoop* loop : chosen[index]->GetLoops())
        for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) uses[half.edge].push_back({index, half.sign});
    for (const auto& [edge, around] : uses)
      for (std::size_t k = 1; k < around.size(); ++k) parent[root(around[k].first)] = root(around[0].first);

    // 0 marks a sign not yet settled; faces held by the body are settled first so that the others
    // can follow them.
    std::vector<short> signs(chosen.size(), 0);
    for (std::size_t index = 0; index < chosen.size(); ++index)
      if (chosen[index]->BelongsTo(body)) signs[index] = QRVShellSign(*chosen[index], *body);
    for (std::size_t index = 0; index < chosen.size(); ++index) {
      if (signs[index]) continue;
      // Stands when no neighbour has a sign yet; later neighbours then orient themselves by this
      // face.
      signs[index] = 1;
      for (const auto& [edge, around] : uses)
        for (const auto& [mine, loopSign] : around)
          if (mine == index)
            for (const auto& [theirs, theirSign] : around)
              if (theirs != index && signs[theirs])
                signs[index] = static_cast<short>(-theirSign * signs[theirs] * loopSign);
    }

    QRVBody* result = GetFactory()->CreateBody();
    std::map<std::size_t, QRVShell*> shells;
    for (std::size_t index = 0; index < chosen.size(); ++index) {
      // The reference is null the first time a root is met, so shells come in the order of their
      // first chosen face.
      QRVShell*& shell = shells[root(index)];
      if (!shell) {
        shell = result->CreateShell();
        result->AddDomain(*shell);
      }
      shell->AddCell(*chosen[index], signs[index]);
    }
    return result;
  }

  // The other body's shells, and its wire edges that lie on a face of the skin or on an edge between two
  // of them, regrouped into wires of consecutive edges.
  QRVBody* UsefulWires(const QRVBody& skin) const {
    QRVBody* wires = GetFactory()->CreateBody();
    const auto usefulEdge = [&](const QRVEdge& edge) {
      for (QRVCell* carrier : edge.GetCarriers(&skin)) {
        if (carrier->GetDimension() == 2) return true;
        // Exactly two faces of the skin must meet there, so an edge on its open border does not
        // count.
        if (carrier->GetDimension() == 1 && carrier->GetCellsAboveCount(&skin) == 2) return true;
      }
      return false;
    };
    for (QRVDomain* domain : other->GetDomains()) {
      if (dynamic_cast<QRVShell*>(domain)) {
        wires->AddDomain(*domain);
        continue;
      }
      auto* wire = dynamic_cast<QRVWire*>(domain);
      if (!wire) continue;
      QRVWire* current = nullptr;
      QRVVertex* reached = nullptr;
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*wire)) {
        if (!usefulEdge(*half.edge)) {
          // A rejected edge breaks the wire: from a, b, c, d with c rejected come the wires a-b
          // and d.
          current = nullptr;
          continue;
        }
        if (!current || reached != half.From()) {
          current = wires->CreateWire();
          wires->AddDomain(*current);
        }
        current->AddCell(*half.edge, half.sign);
        reached = half.To();
      }
    }
    // Null rather than an empty body when nothing qualifies.
    return wires->GetDomainCount() ? wires : nullptr;
  }
};

// The unchecked cast relies on the constructor having installed an ExtractLetter.
ExtractLetter& LetterOf(const QRVZLPTopOperator& envelope) {
  return *static_cast<ExtractLetter*>(envelope.GetLetterObject());
}
}  // namespace

QRVZLPTopExtract::QRVZLPTopExtract(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body) {
  SetLetter(std::make_unique<ExtractLetter>(factory, topData, this, body));
}

void QRVZLPTopExtract::SetFaceType(int kind) {
  LetterOf(*this).select = ExtractLetter::Select::ByKind;
  LetterOf(*this).kind = kind;
}

void QRVZLPTopExtract::SetFaces(const QRVListPtrQRVFace& faces) {
  LetterOf(*this).select = ExtractLetter::Select::ByList;
  LetterOf(*this).faces = faces;
}

void QRVZLPTopExtract::SetFace(QRVFace* face) {
  LetterOf(*this).select = ExtractLetter::Select::ByFace;
  LetterOf(*this).face = face;
}

// The two unnamed numbers have no effect on the selection.
void QRVZLPTopExtract::SetBody(QRVBody* other, short, short) {
  LetterOf(*this).select = ExtractLetter::Select::ByBody;
  LetterOf(*this).other = other;
}

int QRVZLPTopExtract::GetFoundType() const { return LetterOf(*this).found; }

// Reads the input body directly, without needing a run or heeding the selection mode. The list is
// allocated here and not kept, so it passes to the caller; it is empty, not null, when no face
// matches.
QRVListPtrQRVFace* QRVZLPTopExtract::GetFacesOfType(int kind) const {
  auto* faces = new QRVListPtrQRVFace;
  if (QRVBody* body = LetterOf(*this).body)
    for (QRVCell* cell : body->GetAllCells(2))
      if (OfKind(static_cast<QRVFace&>(*cell), kind)) faces->Append(static_cast<QRVFace*>(cell));
  return faces;
}

QRVBody* QRVZLPTopExtract::GetUsefulWires() const { return LetterOf(*this).useful; }

QRVZLPTopExtract* QRVCreateZLPTopExtract(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body) {
  if (!factory || !body) return nullptr;
  return new QRVZLPTopExtract(factory, topData, body);
}
