#pragma once
#include <memory>
#include <string>

#include "base/QXZSectionBase.h"
#include "platform/display/Container.h"

class QXZSectionStatusController;
class QXZVirtualControllerBar;

// The switcher's frame: the current screen with its next and previous names, the screen
// layer, and the operations shared by every switcher.
class SectionAllBase : public plat::Container {
  public:
    void construct() override;

    virtual void fnGameEventHandler(plat::Event& e);
    virtual void fnNextSection();
    virtual void fnPreviousSection();
    virtual void fnSelectSection() {}
    virtual void fnResize();
    virtual void fnExit();
    virtual void fnShakeStage();
    virtual void fnResume();
    virtual void fnPause();
    virtual void fnAddGoogleAnalytics();

    const std::string& currentSection() const { return m_strCurrentSection; }
    const std::string& nextSection() const { return m_strNextSection; }
    const std::string& previousSection() const { return m_strPreviousSection; }
    const std::shared_ptr<QXZSectionBase>& currentScreen() const { return m_coSection; }
    const std::shared_ptr<plat::Container>& screenLayer() const { return m_spSection; }

  protected:
    // Makes the current screen the one shown: listened on and added to the screen layer.
    void attachSection(std::shared_ptr<QXZSectionBase> section);

    std::string m_strCurrentSection;
    std::string m_strNextSection;
    std::string m_strPreviousSection;
    std::shared_ptr<QXZSectionBase> m_coSection;
    std::shared_ptr<plat::Container> m_spSection;

  private:
    std::shared_ptr<QXZSectionStatusController> m_statusController;
    std::shared_ptr<QXZVirtualControllerBar> m_controlBar;
    std::shared_ptr<class QXZShakeStage> m_shake;
};
