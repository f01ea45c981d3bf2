#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// Widget look-and-feel; until its drawing is written it draws as the framework's V3 look.
class Tarvik_VeloOnOffSwitch : public VornCLAF_Base
{
public:
    Tarvik_VeloOnOffSwitch() = default;
};
