#pragma once
#include "platform/core/Event.h"

// Kept from the screen framework; nobody listens for it.
class QXZControllerStatusEvent : public plat::Event {
  public:
    static constexpr const char* STATUS_EVENT = "STATUS_EVENT";
    explicit QXZControllerStatusEvent(std::string type = STATUS_EVENT)
        : plat::Event(std::move(type)) {}
    bool m_bPauseResumeEnable = false;
    bool m_bSkipEnable = false;
    bool m_bReplayEnable = false;
};
