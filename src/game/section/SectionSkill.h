#pragma once
#include "base/QXZSectionBase.h"

// Stand-in until this screen's own behaviour lands: an empty screen.
class SectionSkill : public QXZSectionBase {};
