#pragma once
#include <memory>

class NetEvent;
class OpenBetInfo;

// The reading of the match-opening reply that the lobby and the connecting screen share.
class OpenBetReply {
  public:
    OpenBetReply() = delete;

    // The record of a granted match (result 1) whose hand fits the battle screen's row;
    // otherwise null, with "onOpenBet <result>" posted.
    static std::shared_ptr<OpenBetInfo> fnRead(const NetEvent& e);
};
