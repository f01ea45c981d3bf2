#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// Widget look-and-feel; until its drawing is written it draws as the framework's V3 look.
class Quorbel_CLAF_CtrlSlider : public VornCLAF_Base
{
public:
    Quorbel_CLAF_CtrlSlider() = default;
};
