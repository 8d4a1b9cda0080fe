#include "results/answer_page_rules.h"
