#include "vbscript/parser.h"
#include "vbscript/scripterror.h"

#include <gtest/gtest.h>
