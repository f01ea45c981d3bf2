#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// Widget look-and-feel; until its drawing is written it draws as the framework's V3 look.
class VornCLAF_RndOptionButton : public VornCLAF_Base
{
public:
    VornCLAF_RndOptionButton() = default;
};
