#include "results/explanation.h"
