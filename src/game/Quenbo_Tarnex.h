#pragma once
#include <memory>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

class SectionAll;

// The root of the app: records the device language, builds the switcher, lays the scene
// out on every resize and turns the stage's signals into calls on the switcher.
class Quenbo_Tarnex : public plat::Container {
  public:
    // With a stage the entry class is "constructed on the stage", as an app's document
    // root is: it adds itself and starts at once.
    explicit Quenbo_Tarnex(const std::shared_ptr<plat::Stage>& stage = nullptr) : m_stage(stage) {}
    void construct() override;

    const std::shared_ptr<SectionAll>& sectionAll() const { return m_coSectionAll; }

    static constexpr int BACK_KEY = 16777238;

  private:
    void onAddedToStage(plat::Event&);
    void fnStart();
    void onResize(plat::Event&);
    void onActivate(plat::Event&);
    void onDeactivate(plat::Event&);
    void onKeyDown(plat::Event&);

    // Weak: the stage holds the app as its child.
    std::weak_ptr<plat::Stage> m_stage;
    std::shared_ptr<SectionAll> m_coSectionAll;
};
