#include "results/form4.h"

#include "app/application.h"

namespace cat {
Form4::Form4(Application& app) : QWidget(nullptr), app_(app) {
    setObjectName("Form4");
    setWindowTitle("Print Question");
}
}  // namespace cat
