#pragma once
#include "platform/display/Container.h"

// Stand-in until this overlay's own behaviour lands: an empty overlay.
class SettingPanel : public plat::Container {};
