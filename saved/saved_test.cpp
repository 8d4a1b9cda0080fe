#include "saved/saved_test.h"
