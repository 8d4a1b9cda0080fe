#include "results/scoring.h"
