// The images of a process's cells in each instance of a pattern, found through generic naming: a cell
// of the pattern's shape carries the name of its instance, and the pattern's result cells made from it
// belong to that instance.
#include "QRVISmFeatureToPattern.h"
#include "QRVISmStamp.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSmExtractTools.h"
#include "QRVSmPatternTechTools.h"

namespace {

// Null cells and cells that are not faces give 0. Two edges therefore compare as equal types,
// which lets the type filters below work on edges as well as faces.
int FaceTypeOf(QRVCell* cell) {
  if (!cell || cell->GetDimension() != 2) return 0;
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
  return static_cast<int>(type);
}

// The list holds one node or none. Returning a list lets callers loop without a separate test for
// a null scope, a null cell or a failed lookup.
QRVListPtrQRVBrpObject NodesOf(QRVBrpScope* scope, QRVCell* cell) {
  QRVListPtrQRVBrpObject nodes;
  QRVBrpObject* node = nullptr;
  if (scope && cell && scope->FindNodesAssociatedToObject(cell, node) && node) nodes.Append(node);
  return nodes;
}

void AppendOnce(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (cell && !list.Contains(cell)) list.Append(cell);
}

}  // namespace

// Collects the nodes that the scope itself made directly from the given node. The node is added
// too when the scope contains it, which covers a cell that passed into the scope without being
// remade.
HRESULT QRVSmPatternTechTools::GetChildrenInScope(QRVBrpObject* node, QRVBrpScope* scope,
                                                  QRVListPtrQRVBrpObject& children) {
  if (!node || !scope) return E_FAIL;
  for (int i = 1; i <= scope->GetNbNodes(); ++i) {
    QRVBrpObject* candidate = scope->GetNode(i);
    // A scope can hold nodes made elsewhere; only those it made count as children.
    if (!candidate || candidate->GetMaker() != scope) continue;
    for (const auto& parent : candidate->GetParents())
      if (parent.node.Get() == node) {
        children.Append(candidate);
        // Leaving the loop at the first matching parent keeps a candidate from being added twice
        // when it lists the same parent more than once.
        break;
      }
  }
  if (scope->Contains(node)) children.Append(node);
  return S_OK;
}

// Climbs the parents depth first and returns the first node where the climb may stop, or null if
// no branch reaches one. The node found can come from a scope that is not the element's, so the
// caller checks its maker again.
QRVBrpObject* QRVSmPatternTechTools::FindElementNode(QRVBrpObject* node) {
  if (!node) return nullptr;
  const QRVBrpScope* scope = node->GetMaker();
  if ((node->GetReportType() == 1 && scope != _patternOutputScope) || scope == _elementOutputScope ||
      scope == _elementShapeScope)
    return node;
  for (const auto& parent : node->GetParents())
    if (QRVBrpObject* found = FindElementNode(parent.node.Get())) return found;
  return nullptr;
}

// Sorts the bend's cells and its two sets of supports into lists per instance. A failure on the
// main cells or second supports ends the call, while the first supports have a fallback.
HRESULT QRVSmPatternTechTools::DispatchBendCells(const QRVListPtrQRVCell& cells,
                                                 const QRVListPtrQRVCell& firstSupports,
                                                 const QRVListPtrQRVCell& secondSupports) {
  if (_count < 1) return S_OK;
  EnsureArray(_main), EnsureArray(_firstSupports), EnsureArray(_secondSupports);
  unsigned char flag = 0;
  HRESULT rc = DispatchCellsToInstances(cells, _main, flag);
  if (FAILED(rc)) return rc;
  rc = DispatchCellsToInstances(secondSupports, _secondSupports, flag);
  if (FAILED(rc)) return rc;
  rc = DispatchCellsToInstances(firstSupports, _firstSupports, flag);
  // Entry 0 is the first instance. If it received no support, the supports are treated as shared
  // by all instances. The test on _count above means there is at least one instance when this
  // entry is read.
  if (FAILED(rc) || _firstSupports[0].IsEmpty())
    return DispatchCellsToAllInstances(firstSupports, _firstSupports);
  return rc;
}

// A nonzero flag files the cells under _otherView and a zero flag under _main. The same flag then
// selects the scopes used in DispatchCellsToInstances.
HRESULT QRVSmPatternTechTools::DispatchCellsByView(const QRVListPtrQRVCell& cells, unsigned char& otherView) {
  if (_count < 1) return S_OK;
  std::vector<QRVListPtrQRVCell>& lists = otherView ? _otherView : _main;
  EnsureArray(lists);
  return DispatchCellsToInstances(cells, lists, otherView);
}

HRESULT QRVSmPatternTechTools::DispatchCutOutCells(const QRVListPtrQRVCell& cells,
                                                   const QRVListPtrQRVCell& supports) {
  if (_count < 1) return S_OK;
  EnsureArray(_main), EnsureArray(_cutSupports);
  unsigned char flag = 0;
  HRESULT rc = DispatchCellsToInstances(cells, _main, flag);
  if (FAILED(rc)) return rc;
  // Sheet faces that the item only pierces are no copies: every instance is cut through them, as the
  // first supports of a bend.
  rc = DispatchCellsToInstances(supports, _cutSupports, flag);
  // An empty set of supports is a valid result here and does not trigger the fallback. Supports
  // that were given but left the first instance empty do.
  if (FAILED(rc) || (!supports.IsEmpty() && _cutSupports[0].IsEmpty()))
    return DispatchCellsToAllInstances(supports, _cutSupports);
  return rc;
}

HRESULT QRVSmPatternTechTools::DispatchChamferCells(const QRVListPtrQRVCell& cells) {
  if (_count < 1) return S_OK;
  EnsureArray(_main);
  unsigned char flag = 0;
  return DispatchCellsToInstances(cells, _main, flag);
}

// Appends the image of each cell to the list of the instance whose label it carries. In generative
// mode the images are followed from the pattern's input to its output; otherwise they are followed
// from the element's output through its shape into the pattern.
HRESULT QRVSmPatternTechTools::DispatchCellsToInstances(const QRVListPtrQRVCell& cells,
                                                        std::vector<QRVListPtrQRVCell>& lists,
                                                        unsigned char& otherView) {
  EnsureArray(lists);
  ComputeGenerativeMode();
  const int type = BuildType();
  // Build types 3 and 4 take the generative path whatever value _generative held before.
  if (type == 3 || type == 4) _generative = true;
  HRESULT rc = S_OK;

  if (_generative) {
    // The pattern copies the whole body: the images are followed from the pattern's input.
    if (!_elementOutputScope || !_patternInputScope || !_patternShapeScope || !_patternOutputScope) return rc;
    for (QRVCell* cell : cells) {
      QRVListPtrQRVBrpObject nodes = NodesOf(_patternInputScope, cell);
      bool carry = false;
      // A cell of the other view has no node in the pattern's input scope. Its counterpart with
      // the same label is followed instead, and carry records that the images have to be taken
      // back to the other view.
      if (nodes.IsEmpty() && otherView) {
        QRVListPtrQRVCell same;
        if (cell)
          QRVMfBRepServices::GetCellsOfSameLabel(cell, _patternInputOther.Get(), _patternInput.Get(), same);
        for (QRVCell* found : same) nodes.Append(NodesOf(_patternInputScope, found));
        carry = true;
      }
      // Takes an image back to the other view through its label when carry is set. If no
      // counterpart exists there, the image itself is kept so that the instance does not lose its
      // cell.
      auto place = [&](QRVCell* image) {
        if (!carry) return image;
        QRVListPtrQRVCell other;
        QRVMfBRepServices::GetCellsOfSameLabel(image, _patternOutput.Get(), _patternOutputOther.Get(), other);
        return other.IsEmpty() ? image : other[1];
      };
      for (QRVBrpObject* n : nodes) {
        // The cells to keep lie on the pattern's result, the instance labels on its shape.
        QRVListPtrQRVBrpObject objects;
        QRVMfGNServices::UnGroup(n, _patternOutputScope, 1, objects);
        bool fromElement = false;
        std::vector<std::pair<QRVBrpObject*, QRVCell*>> aside;
        for (QRVBrpObject* o : objects) {
          QRVCell* image = QRVMfGNServices::GetAssociatedObject(o);
          if (!image) continue;
          QRVListPtrQRVBrpObject ancestors;
          // The image lies on the pattern's result, but the label that names its instance is read
          // on the pattern's shape, so the image is first traced back to its ancestor there.
          // Images without such an ancestor belong to no instance and are skipped.
          QRVMfGNServices::GetAncestors({o}, _patternShapeScope, 1, ancestors);
          if (ancestors.IsEmpty()) continue;
          QRVBrpObject* anchor = nullptr;
          QRVCell* anchorCell = QRVMfGNServices::GetAssociatedObject(ancestors[1]);
          if (!anchorCell || !_patternShapeScope->FindNodesAssociatedToObject(anchorCell, anchor) || !anchor)
            continue;
          bool mine = false;
          for (const auto& parent : o->GetParents()) {
            const QRVBrpObject* found = FindElementNode(parent.node.Get());
            // FindElementNode can stop at a node of another scope, so only a maker that is the
            // element's output or shape proves that the image comes from the element.
            if (found &&
                (found->GetMaker() == _elementOutputScope || found->GetMaker() == _elementShapeScope)) {
              mine = true;
              break;
            }
          }
          if (mine) {
            fromElement = true;
            if (QRVListPtrQRVCell* list = ListOfLabel(QRVMfGNServices::GetLabel(anchor), lists))
              list->Append(place(image));
          } else {
            aside.emplace_back(anchor, image);
          }
        }
        // Images set aside are used only when no image of this node comes from the element. With
        // three images of which one does, that one alone is filed; if none does, all three are
        // filed under their own labels.
        if (!fromElement)
          for (const auto& [anchor, image] : aside)
            if (QRVListPtrQRVCell* list = ListOfLabel(QRVMfGNServices::GetLabel(anchor), lists))
              list->Append(place(image));
      }
    }
    return rc;
  }

  QRVBrpScope* output = otherView ? _elementOutputScopeOther : _elementOutputScope;
  QRVBrpScope* shape = otherView ? _elementShapeScopeOther : _elementShapeScope;
  QRVBrpScope* patternScope = otherView ? _patternOutputScopeOther : _patternShapeScope;
  if (!output || !shape || !patternScope) return rc;
  for (int i = 1; i <= cells.Size(); ++i) {
    if (otherView && i > 1) break;
    QRVCell* cell = cells[i];
    // The type of the source cell is passed along so that TransferNodesInView can reject
    // descendants of another kind.
    const int faceType = FaceTypeOf(cell);
    for (QRVBrpObject* node : NodesOf(output, cell)) {
      QRVListPtrQRVBrpObject ancestors;
      // The nodes of the element's output are traced back to its shape, because the transfer
      // methods start from shape nodes.
      QRVMfGNServices::GetAncestors({node}, shape, 1, ancestors);
      if (ancestors.IsEmpty()) {
        rc = E_FAIL;
        break;
      }
      rc = TransferNodes(ancestors, faceType, lists, otherView);
    }
  }
  return rc;
}

// The face type filters images only within the same view; the transfer to the other view ignores
// it.
HRESULT QRVSmPatternTechTools::TransferNodes(const QRVListPtrQRVBrpObject& nodes, int faceType,
                                             std::vector<QRVListPtrQRVCell>& lists,
                                             unsigned char& otherView) {
  return otherView ? TransferNodesToOtherView(nodes, faceType, lists)
                   : TransferNodesInView(nodes, faceType, lists);
}

// Follows each shape node of the element to the pattern's shape, where the label selects the
// instance, and from there to the pattern's result. Missing scopes return S_OK with nothing added,
// while an empty node list is a failure.
HRESULT QRVSmPatternTechTools::TransferNodesInView(const QRVListPtrQRVBrpObject& nodes, int faceType,
                                                   std::vector<QRVListPtrQRVCell>& lists) {
  if (!_patternShapeScope || !_patternOutputScope) return S_OK;
  if (nodes.IsEmpty()) return E_FAIL;
  EnsureArray(lists);
  for (QRVBrpObject* node : nodes) {
    QRVListPtrQRVBrpObject objects;
    QRVMfGNServices::UnGroup(node, _patternShapeScope, 1, objects);
    for (QRVBrpObject* object : objects) {
      const char* label = QRVMfGNServices::GetLabel(object);
      QRVListPtrQRVCell* list = ListOfLabel(label, lists);
      if (!list) continue;
      // An image without a label (a single instance) splits into the result's nodes; a labelled one
      // stands for the result's nodes made from it.
      QRVListPtrQRVBrpObject children;
      if (label)
        GetChildrenInScope(object, _patternOutputScope, children);
      else
        QRVMfGNServices::UnGroup(object, _patternOutputScope, 1, children);
      for (QRVBrpObject* child : children) {
        QRVCell* cell = QRVMfGNServices::GetAssociatedObject(child);
        // A copied face can have descendants of other kinds on the result, so only cells with the
        // type of the source are kept.
        if (cell && FaceTypeOf(cell) == faceType) list->Append(cell);
      }
    }
  }
  return S_OK;
}

// Reaches the other view in four steps: the node with the same label in the element's shape, its
// images in the pattern's shape, their namesakes in the other view's shape, and finally the nodes
// of the other view's result. The instance label is read at the second step.
HRESULT QRVSmPatternTechTools::TransferNodesToOtherView(const QRVListPtrQRVBrpObject& nodes, int,
                                                        std::vector<QRVListPtrQRVCell>& lists) {
  if (!_patternOutputScopeOther || !_patternShapeScopeOther) return S_OK;
  if (nodes.IsEmpty()) return E_FAIL;
  EnsureArray(lists);
  for (QRVBrpObject* node : nodes) {
    QRVListPtrQRVBrpObject same;
    if (_elementShapeScope) QRVMfGNServices::GetNodesOfSameLabel(node, _elementShapeScope, same);
    for (QRVBrpObject* twin : same) {
      QRVListPtrQRVBrpObject objects;
      if (_patternShapeScope) QRVMfGNServices::UnGroup(twin, _patternShapeScope, 1, objects);
      for (QRVBrpObject* object : objects) {
        QRVListPtrQRVCell* list = ListOfLabel(QRVMfGNServices::GetLabel(object), lists);
        if (!list) continue;
        QRVListPtrQRVBrpObject labelled;
        QRVMfGNServices::GetNodesOfSameLabel(object, _patternShapeScopeOther, labelled);
        for (QRVBrpObject* copy : labelled) {
          QRVListPtrQRVBrpObject results;
          QRVMfGNServices::UnGroup(copy, _patternOutputScopeOther, 1, results);
          // Several twins or copies can lead to the same result cell, so duplicates are dropped
          // here.
          for (QRVBrpObject* result : results)
            AppendOnce(*list, QRVMfGNServices::GetAssociatedObject(result, 0));
        }
      }
    }
  }
  return S_OK;
}

// Gives every instance the same images, for cells that are shared and not copied. With _count
// equal to 3, a support face that has two images of its own kind adds both to lists 0, 1 and 2.
// Entries already in the lists are kept.
HRESULT QRVSmPatternTechTools::DispatchCellsToAllInstances(const QRVListPtrQRVCell& cells,
                                                           std::vector<QRVListPtrQRVCell>& lists) {
  EnsureArray(lists);
  for (int k = 1; k <= _count; ++k)
    for (QRVCell* cell : cells) {
      if (!cell) continue;
      // Only the images of the cell's own kind: a sheet face's descendants include the copies' walls.
      const int type = FaceTypeOf(cell);
      for (QRVBrpObject* node : NodesOf(_elementOutputScope, cell)) {
        QRVListPtrQRVBrpObject images;
        if (_patternOutputScope) QRVMfGNServices::UnGroup(node, _patternOutputScope, 1, images);
        for (QRVBrpObject* image : images) {
          QRVCell* found = QRVMfGNServices::GetAssociatedObject(image);
          // The dimension is compared as well as the type, because FaceTypeOf returns 0 for edges
          // and vertices alike.
          if (found && found->GetDimension() == cell->GetDimension() && FaceTypeOf(found) == type)
            lists[k - 1].Append(found);
        }
      }
    }
  return S_OK;
}

// Tells whether the flat cells must be handled apart from the folded ones. A stamp whose folded
// thick operator trims or sews needs it at once; otherwise the first flat face of type 1 or 2
// decides.
bool QRVSmPatternTechTools::NeedsSeparateFlatCells(const QRVListPtrQRVCell& flatCells) {
  if (QRVISmStamp_var(_element.Get())) {
    const QRVISmFeatureToPattern_var toPattern(_element.Get());
    QRVSmThickOperatorType type = QRVSmThickOperatorNone;
    if (toPattern && SUCCEEDED(toPattern->GetThickOperator(QRVZLPVueFolded, type)) &&
        (type == QRVSmThickOperatorTrimBy3D || type == QRVSmThickOperatorSewSkin))
      return true;
  }
  for (QRVCell* cell : flatCells) {
    const int type = FaceTypeOf(cell);
    if (type != 1 && type != 2) continue;
    QRVListPtrQRVCell same;
    if (_elementOutputScopeOther && _elementOutputScope)
      QRVMfBRepServices::GetCellsOfSameLabel(cell, _elementOutputScopeOther, _elementOutputScope, same);
    // The answer is given by the first face that qualifies, and later cells are not examined. No
    // namesake in the element's output means true, as does a missing scope, since the list then
    // stays empty.
    return same.IsEmpty();
  }
  return false;
}

// Compares cells with the first instance's images by position, so both lists must be in the same
// order. Two cells against three images leaves the third image unread; four cells against three
// images returns E_FAIL with joined set to false.
HRESULT QRVSmPatternTechTools::IsFirstCopyJoined(const QRVListPtrQRVCell& cells,
                                                 const QRVListPtrQRVCell& firstInstance, bool& joined) {
  joined = false;
  if (cells.IsEmpty() || firstInstance.IsEmpty() || cells.Size() > firstInstance.Size()) return E_FAIL;
  for (int i = 1; i <= cells.Size() && !joined; ++i) {
    QRVCell* source = cells[i];
    QRVCell* image = firstInstance[i];
    if (!source || !image || source->GetDimension() != 2 || image->GetDimension() != 2) continue;
    QRVListPtrQRVCell same;
    if (_patternInputScope && _patternShapeScope)
      QRVMfBRepServices::GetCellsOfSameLabel(source, _patternInputScope, _patternShapeScope, same);
    for (QRVCell* found : same)
      if (!QRVCell::GetCommonCells(found, image, 1).IsEmpty()) {
        joined = true;
        break;
      }
  }
  return S_OK;
}

// Returns S_OK even if no cell has a counterpart, so the caller has to look at mapped to learn
// whether anything was found.
HRESULT QRVSmPatternTechTools::MapInputCellsToShape(const QRVListPtrQRVCell& cells,
                                                    QRVListPtrQRVCell& mapped) {
  SameLabel(cells, _patternInputScope, _patternShapeScope, mapped);
  return S_OK;
}

// Goes straight from the element's output to the pattern's output, both in the other view, without
// sorting by instance. As above, the status does not tell whether a match exists.
HRESULT QRVSmPatternTechTools::MapOtherViewCellsToPattern(const QRVListPtrQRVCell& cells,
                                                          QRVListPtrQRVCell& mapped) {
  SameLabel(cells, _elementOutputScopeOther, _patternOutputScopeOther, mapped);
  return S_OK;
}
