#pragma once
#include "platform/display/Container.h"

// Stand-in until this screen's own behaviour lands: an empty overlay.
class IAPPanel : public plat::Container {};
