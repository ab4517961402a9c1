#include "forms/main_window_host.h"

#include "forms/form1.h"
#include "forms/form5.h"

namespace ravelin::forms {

MainWindowHost::MainWindowHost(const EnvironmentLookup& environment, std::filesystem::path programs)
    : programs_(std::move(programs)), form5_(std::make_unique<Form5>(nullptr, environment)) {
    connect(form5_.get(), &Form5::restartRequested, this, &MainWindowHost::restart);
}

MainWindowHost::~MainWindowHost() = default;

void MainWindowHost::show() {
    if (!form1_) form1_ = std::make_unique<Form1>(nullptr, form5_.get(), programs_);
    form1_->show();
}

void MainWindowHost::restart() {
    // The fresh window is shown before the old one goes, so that the program never runs without
    // a visible main window (which would end it).
    auto fresh = std::make_unique<Form1>(nullptr, form5_.get(), programs_);
    if (form1_) fresh->move(form1_->pos());
    fresh->show();
    // The old window goes at once: the restart comes from the settings window, never from code
    // of the old main window that would still run.
    std::swap(form1_, fresh);
    fresh.reset();
}

} // namespace ravelin::forms
