#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"

namespace plat {

// Walks a subtree depth-first, parents before children, children bottom first. The
// visitor gets each node and its depth below root; returning false skips its children.
// The walk copies each child list, so a visitor may change the tree.
void walkTree(const std::shared_ptr<DisplayObject>& root,
              const std::function<bool(DisplayObject& node, int depth)>& visit);

// The node at a "/"-separated path of child names below root ("panel/btn_ok/txt"), or
// null. Names match the first child with that name, as getChildByName does.
std::shared_ptr<DisplayObject> findByPath(const std::shared_ptr<DisplayObject>& root,
                                          std::string_view path);

// Visible itself and through every ancestor, and attached to a stage.
bool isShowing(const DisplayObject& node);

// Bounds in stage coordinates (the space of the topmost ancestor when not on a stage).
Rectangle globalBounds(const DisplayObject& node);

// One line a node, indented by depth: kind, name, symbol, frame, text, hidden marks.
std::string describeTree(const std::shared_ptr<DisplayObject>& root);

}  // namespace plat
