#include "vbscript/scriptcontrol.h"

#include <gtest/gtest.h>
