#pragma once
#include "base/QXZSectionBase.h"

// Stand-in until the opening screen lands: an empty screen.
class SectionOpening : public QXZSectionBase {
};
