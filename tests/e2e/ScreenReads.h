#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayTree.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"

// What the end-to-end tests read off the app's screen by a node's path.
namespace e2etest {

// Shown with every ancestor, on the stage.
inline bool shows(const testing_support::AppHarness& h, const std::string& path) {
    auto node = h.find(path);
    return node && plat::isShowing(*node);
}

// The text of the field at the path; a note of its absence where there is none.
inline std::string text(const testing_support::AppHarness& h, const std::string& path) {
    auto field = std::dynamic_pointer_cast<plat::TextField>(h.find(path));
    return field ? field->text() : "<no field at " + path + ">";
}

}  // namespace e2etest
