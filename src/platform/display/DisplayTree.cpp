/*
 * Queries over a display subtree: a depth-first walk, lookup by path, a visibility test, bounds
 * and a text dump. The dump is a visitor run by the walk; the path lookup steps down through child
 * names, and the visibility test climbs through parents. No state is kept between calls.
 */
#include "platform/display/DisplayTree.h"

#include <sstream>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace plat {

namespace {
void walkFrom(const std::shared_ptr<DisplayObject>& node, int depth,
              const std::function<bool(DisplayObject&, int)>& visit) {
    if (!visit(*node, depth)) return;
    if (auto c = std::dynamic_pointer_cast<Container>(node)) {
        // Copied after the node's own visit, so children the visitor adds to or removes from it
        // then are respected. Later changes to this list do not reach the loop: a removed sibling
        // is still visited.
        const auto children = c->children();
        for (const auto& ch : children) walkFrom(ch, depth + 1, visit);
    }
}
}  // namespace

void walkTree(const std::shared_ptr<DisplayObject>& root,
              const std::function<bool(DisplayObject& node, int depth)>& visit) {
    if (root) walkFrom(root, 0, visit);
}

std::shared_ptr<DisplayObject> findByPath(const std::shared_ptr<DisplayObject>& root,
                                          std::string_view path) {
    std::shared_ptr<DisplayObject> node = root;
    while (node && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/panel//btn" finds the same node as "panel/btn", and an
        // empty path gives root itself.
        if (part.empty()) continue;
        auto c = std::dynamic_pointer_cast<Container>(node);
        // A null node, from a missing name or a parent that holds no children, ends the loop.
        node = c ? c->getChildByName(std::string(part)) : nullptr;
    }
    return node;
}

bool isShowing(const DisplayObject& node) {
    if (!node.visible() || !node.stage()) return false;
    for (auto p = node.parent(); p; p = p->parent()) {
        if (!p->visible()) return false;
    }
    return true;
}

Rectangle globalBounds(const DisplayObject& node) {
    return node.getBounds(node.root().get());
}

std::string describeTree(const std::shared_ptr<DisplayObject>& root) {
    std::ostringstream out;
    walkTree(root, [&](DisplayObject& n, int depth) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << n.kind();
        if (!n.name().empty()) out << " \"" << n.name() << '"';
        if (!n.symbol().empty()) out << " <" << n.symbol() << '>';
        if (auto* c = dynamic_cast<Clip*>(&n)) {
            out << " frame " << c->currentFrame() << '/' << c->totalFrames();
        }
        if (auto* t = dynamic_cast<TextField*>(&n)) out << " text \"" << t->text() << '"';
        if (!n.visible()) out << " hidden";
        if (!n.mouseEnabled()) out << " no-mouse";
        out << '\n';
        return true;
    });
    return out.str();
}

}  // namespace plat
