#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// Widget look-and-feel; until its drawing is written it draws as the framework's V3 look.
class TarvikCLAF_FlatButton : public VornCLAF_Base
{
public:
    TarvikCLAF_FlatButton() = default;
};
