// VST 2.4 extended plug-in interface: forwards to fst (see fst_vst2.h).
#pragma once
#include "fst_vst2.h"
