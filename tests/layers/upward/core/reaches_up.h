// A core header that reaches up into the shell: the layer check must refuse it.
#pragma once

#include "shell/title.h"
#include "toolkit/screen.h"
