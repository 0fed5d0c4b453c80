#pragma once

// Fires on the event bus a game event that carries nothing but its name.
class GameBus {
  public:
    GameBus() = delete;

    static void fnTrigger(const char* name);
};
