// A shell header may include the core below it.
#pragma once

#include "core/reaches_up.h"
