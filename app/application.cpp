#include "app/application.h"

#include "platform/qt_widgets.h"

#include "results/form3.h"
#include "results/form4.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frm_splash.h"

// The artwork lives in a static library, so its resources are registered by hand
// (outside any namespace, as the resource macro requires).
static void initArtwork() { Q_INIT_RESOURCE(resources); }

namespace cat {

Application::Application(TestState& state, QtPlatform& platform, int testkind, int testnumber)
    : state_(state), platform_(platform), testkind_(testkind), testnumber_(testnumber) {
    initArtwork();
}

Application::~Application() = default;

void Application::start() {
    state_.testkind = testkind_;
    state_.testnumber = testnumber_;
    form1_ = std::make_unique<Form1>(*this);  // its load step configures the run
    form1_->hide();
    splash_ = new FrmSplash(*this);
}

void Application::endSplash() { ui::showMaximized(form1_.get()); }

void Application::startSection() {
    state_.running = 1;
    form1_->hide();
    if (!form2_) form2_ = std::make_unique<Form2>(*this);
    ui::showMaximized(form2_.get());
}

void Application::showAnswerPage() {
    if (form2_) form2_->hide();
    form1_->hide();
    if (!form3_) form3_ = std::make_unique<Form3>(*this);
    ui::showMaximized(form3_.get());
}

void Application::showPrintScreen() {
    if (!form4_) form4_ = std::make_unique<Form4>(*this);
    ui::showMaximized(form4_.get());
}

void Application::returnToAnswerPage() {
    if (form4_) form4_->hide();
    ui::showMaximized(form3_.get());
}

}  // namespace cat
