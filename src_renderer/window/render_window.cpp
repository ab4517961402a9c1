// The window module's side (ravelin_g_renderer_window.so, loaded only when the renderer starts without words).
#include "window/render_window.h"

#include "options/render_styles.h"
#include "report/progress_report.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <future>

namespace ravelin {

namespace {

using namespace window_id;

QString idName(int id) {
    return QString::number(id);
}

// Returns the widget it was given, so that making, naming and placing one is a single expression.
// Names need not be unique: several labels share kLabel.
template <typename Widget> Widget* placed(Widget* widget, int id, QRect geometry) {
    widget->setObjectName(idName(id));
    widget->setGeometry(geometry);
    return widget;
}

// A style's button: its label is the style's window label in the style table.
struct StyleButton {
    // The control's id in the window, which the model is given on a click; `style` is the separate
    // number that finds the row in the style table.
    int id;
    int style;
    QRect geometry;
};

// The style buttons in the order they stand.
constexpr StyleButton kStyleButtons[] = {
    {kNormal, kStyleNormal, {120, 0, 120, 18}},
    {kHeightmap, kStyleHeightColour, {120, 20, 120, 18}},
    {kHeightgray, kStyleHeightGray, {120, 40, 100, 18}},
    {kSlice, kStyleSlice, {120, 60, 120, 18}},
    {kOblique, kStyleOblique, {120, 80, 120, 18}},
    {kObliqueAngled, kStyleObliqueAngled, {120, 100, 120, 18}},
    {kIsometric, kStyleIsometric, {120, 120, 120, 18}},
};

struct CheckButton {
    int id;
    const char* text;
    // The top edge. The boxes are 18 pixels high and stand 18 apart, so they touch without
    // overlapping.
    int y;
};

constexpr CheckButton kCheckButtons[] = {
    {kIgnoreWater, "Ignore water", 45},
    {kFlip, "Flip", 63},
    {kRotate, "Rotate", 81},
    {kCaveMode, "Cave Mode", 99},
};

} // namespace

// Keeps the application's own family when the wanted one is not installed. The size is in pixels
// because the controls stand at fixed pixel positions.
QFont windowFont(const QString& family, int pixelSize, bool italic) {
    QFont font = QApplication::font();
    if (QFontDatabase::families().contains(family)) font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

RenderWindow::RenderWindow(QWidget* parent, Render render)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      render_(std::move(render)) {
    // A caller can pass its own render function; without one, the real renderer is used.
    if (!render_) {
        render_ = [](RenderOptions& options, const RunHooks& hooks) {
            // Started from a terminal, the render shows its progress line there too.
            beginProgressLine();
            renderWorld(options, true, hooks);
            endProgressLine();
        };
    }
    // Opens the box and returns at once; `closed` is called later, when the box is dismissed. It
    // must run on the window's thread, as it makes widgets.
    doneBox_ = [this](std::function<void()> closed) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, " ", "Done", QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        connect(box, &QDialog::finished, this, [closed = std::move(closed)] { closed(); });
        box->show();
    };
    setObjectName("myWindowClass");
    setWindowTitle("Ravelin");
    setFixedSize(kWidth, kHeight);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(shade);
    setAutoFillBackground(true);
    setFont(windowFont("Lucida Sans Unicode", 13));
    // The order matters: bindControls and refreshEditable use the widgets made here. The sliders
    // are connected only after their starting values are set, so those values do not reach the
    // model through slidersMoved.
    buildControls();
    bindControls();
    refreshEditable();
}

RenderWindow::~RenderWindow() {
    // A std::thread destroyed while still joinable ends the program, and the worker uses this
    // window's members until it is done.
    if (worker_.joinable()) worker_.join();
}

void RenderWindow::buildControls() {
    const QFont small = windowFont("Lucida Sans Unicode", 9);

    auto* worlds = new QButtonGroup(this);
    for (int n = 1; n <= 5; ++n) {
        // World n takes the id kWorld1 + n - 1 and stands 32 pixels below the one before: World 3
        // is at 8 + 32 * 2 = 72.
        auto* button = placed(new QRadioButton(QString("World %1").arg(n), this), kWorld1 + n - 1,
                              {16, 8 + 32 * (n - 1), 80, 25});
        worlds->addButton(button, n);
        button->setChecked(n == 1);
    }
    worlds->addButton(placed(new QRadioButton("Custom", this), kCustom, {16, 168, 80, 20}), 6);
    // Sent for clicks, not for setChecked, so the button checked at the start is not reported to
    // the model. Custom arrives as 6.
    connect(worlds, &QButtonGroup::idClicked, this, [this](int n) {
        model_.selectWorld(n);
        refreshEditable();
    });
    customPath_ = placed(new QLineEdit(this), kCustomPath, {16, 190, 450, 24});

    auto* styles = new QButtonGroup(this);
    for (const StyleButton& style : kStyleButtons) {
        // Null when the table has no such style; the button then has no label.
        const RenderStyle* row = findRenderStyle(style.style);
        auto* button = placed(new QRadioButton(row ? row->windowLabel : "", this), style.id, style.geometry);
        styles->addButton(button, style.id);
        button->setChecked(style.id == kNormal);
    }
    // The style decides whether the slice box can be edited, so the boxes are refreshed after each
    // choice.
    connect(styles, &QButtonGroup::idClicked, this, [this](int id) {
        model_.selectStyle(id);
        refreshEditable();
    });
    sliceBox_ = placed(new QLineEdit("0", this), kSliceBox, {120, 142, 40, 20});
    placed(new QLabel("0-128", this), kLabel, {170, 142, 64, 20});
    auto* onlyBox = placed(new QLineEdit("0", this), kOnlyBox, {120, 164, 40, 20});
    placed(new QLabel("Only", this), kLabel, {170, 164, 64, 20})->setFont(small);
    connect(onlyBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.setOnlyText(text.toStdString()); });

    auto* title = placed(new QLabel("Ravelin", this), kLabel, {260, 8, 120, 25});
    title->setFont(windowFont("Franklin Gothic Medium", 18, true));
    placed(new QLabel("Ravelin G renderer", this), kLabel, {260, 29, 120, 8})->setFont(small);

    for (const CheckButton& check : kCheckButtons) {
        auto* box = placed(new QCheckBox(check.text, this), check.id, {260, check.y, 120, 18});
        connect(box, &QCheckBox::toggled, this,
                [this, id = check.id](bool checked) { model_.setCheck(id, checked); });
        inputs_.push_back(box);
    }

    placed(new QLabel("Day <-> Night", this), kSliderLabel, {260, 115, 120, 8})->setFont(small);
    auto* day = placed(new QSlider(Qt::Horizontal, this), kDaySlider, {260, 130, 120, 15});
    day->setRange(0, kDaySliderMaximum);
    day->setValue(0);
    placed(new QLabel("Flat <-> Noisy", this), kSliderLabel, {260, 145, 120, 8})->setFont(small);
    auto* noise = placed(new QSlider(Qt::Horizontal, this), kNoiseSlider, {260, 165, 120, 15});
    noise->setRange(0, kNoiseSliderMaximum);
    noise->setValue(kNoiseSliderStart);
    for (QSlider* slider : {day, noise}) {
        slider->setAccessibleName("Texture");
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        slider->setPageStep(1);
    }
    daySlider_ = day;
    noiseSlider_ = noise;

    auto* render = placed(new QPushButton("RENDER!", this), kRender, {380, 8, 100, 160});
    // Qt acts on a default button only inside a QDialog. In this plain widget, keyPressEvent is
    // what makes Enter work.
    render->setDefault(true);
    connect(render, &QPushButton::clicked, this, &RenderWindow::renderClicked);

    auto* progress = placed(new QProgressBar(this), kProgress, {8, 220, 470, 32});
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);

    // Everything in inputs_ is disabled during a render. A new control that changes the model
    // belongs in it too, or it could be used while the render runs.
    for (QAbstractButton* button : worlds->buttons())
        inputs_.push_back(button);
    for (QAbstractButton* button : styles->buttons())
        inputs_.push_back(button);
    for (QWidget* widget : {static_cast<QWidget*>(customPath_), static_cast<QWidget*>(sliceBox_),
                            static_cast<QWidget*>(onlyBox), static_cast<QWidget*>(day),
                            static_cast<QWidget*>(noise), static_cast<QWidget*>(render)})
        inputs_.push_back(widget);
}

void RenderWindow::bindControls() {
    connect(customPath_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.setCustomPath(text.toStdString()); });
    connect(sliceBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.setSliceText(text.toStdString()); });
    for (QAbstractSlider* slider : {daySlider_, noiseSlider_})
        connect(slider, &QAbstractSlider::valueChanged, this, &RenderWindow::slidersMoved);
}

// Either slider ends up here, and the model takes both positions together.
void RenderWindow::slidersMoved() {
    model_.setSliders(daySlider_->value(), noiseSlider_->value());
}

// Read-only is separate from enabled, so finishRender can enable all the inputs again without
// making a locked box editable.
void RenderWindow::refreshEditable() {
    customPath_->setReadOnly(!model_.pathEditable());
    sliceBox_->setReadOnly(!model_.sliceEditable());
}

void RenderWindow::renderClicked() {
    if (rendering()) return;
    model_.pressRender();
    // Without a request nothing has been disabled and no thread started, so the window simply
    // stays as it was.
    std::optional<RenderOptions> options = model_.takeRenderRequest();
    if (!options) return;
    for (QWidget* input : inputs_)
        input->setEnabled(false);
    RunHooks hooks;
    // The render waits while the box is open; the window's event loop runs it as any other window.
    hooks.showDoneBox = [this] {
        // Runs on the worker thread. The promise lives on its stack and is captured by reference,
        // which holds because wait() keeps this frame alive until the box closes. The box itself
        // is opened through the event loop, as widgets belong to the window's thread. `closed` has
        // to be called exactly once: without it the worker waits forever, and a second set_value
        // throws.
        std::promise<void> closed;
        std::future<void> waited = closed.get_future();
        QMetaObject::invokeMethod(
            this, [this, &closed] { doneBox_([&closed] { closed.set_value(); }); }, Qt::QueuedConnection);
        waited.wait();
    };
    // The thread owns its copy of the options, and the lambda is mutable because render_ takes
    // them by non-const reference. worker_ must not be joinable here, since assigning over such a
    // thread ends the program.
    worker_ = std::thread([this, options = std::move(*options), hooks]() mutable {
        render_(options, hooks);
        // Queued to the window's thread, because finishRender joins the worker and a thread cannot
        // join itself.
        QMetaObject::invokeMethod(
            this, [this] { finishRender(); }, Qt::QueuedConnection);
    });
}

void RenderWindow::finishRender() {
    // Posting this call was the worker's last step, so the join is short. It comes before the
    // inputs are enabled, so that worker_ is free for the next press.
    if (worker_.joinable()) worker_.join();
    for (QWidget* input : inputs_)
        input->setEnabled(true);
    // Sent last, when the window is ready for another render.
    emit renderFinished();
}

void RenderWindow::closeEvent(QCloseEvent* event) {
    // As in the original, a render is not cut short: the window stays until it is over.
    if (rendering()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void RenderWindow::keyPressEvent(QKeyEvent* event) {
    // RENDER! is the default button: Enter presses it wherever the focus is. A held key repeats
    // into the window when Enter closed the warning box before it: that is no press.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is swallowed even when it starts nothing, so it does not travel on to a parent
        // widget.
        if (!event->isAutoRepeat() && !rendering()) renderClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ravelin
