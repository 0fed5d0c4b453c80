#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {
class ArtLibrary;
class DisplayObject;
}  // namespace plat

namespace testing_support {

// Every part of the symbol that has a "TW" or "EN" variant has both. Read from the
// definition, so that variants shown on other frames count too; parts built from other
// symbols included.
std::vector<std::string> languageProblems(const plat::ArtLibrary& art, const std::string& name);

// Every clip made a button (its button-state slot set) in the tree has the four looks.
std::vector<std::string> buttonProblems(const std::shared_ptr<plat::DisplayObject>& root);

}  // namespace testing_support
