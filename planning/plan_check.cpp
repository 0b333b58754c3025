#include "planning/plan_check.h"
