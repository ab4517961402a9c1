#pragma once
// The window module's side (ravelin_g_renderer_window.so, loaded only when the renderer starts without words).
// The deprecated render window ("Ravelin"), a Qt view of a RenderWindowModel with the original's
// controls, texts, ids (as object names) and pixel layout. RENDER! runs one render on a thread of
// its own with a copy of the options, so the window keeps painting; its controls are disabled
// until the render is over, so no option changes under it. The driver's "Done" box is opened by the
// window's own event loop while the render waits for it to be closed, as in the original's order
// of steps (the progress file is emptied after it).

#include "run/render_driver.h"
#include "window/render_window_model.h"

#include <QWidget>

#include <functional>
#include <thread>
#include <vector>

class QAbstractSlider;
class QLineEdit;

namespace ravelin {

class RenderWindow : public QWidget {
    Q_OBJECT

  public:
    // One render with the options (on the render thread); renderWorld in window mode unless a
    // test puts in its own.
    using Render = std::function<void(RenderOptions& options, const RunHooks& hooks)>;
    explicit RenderWindow(QWidget* parent = nullptr, Render render = {});
    ~RenderWindow() override;

    RenderWindowModel& model() { return model_; }
    bool rendering() const { return worker_.joinable(); }
    // Opens the "Done" box (text "Done", caption " ") and calls `closed` once it is closed; a
    // message box unless a test puts in its own.
    using DoneBox = std::function<void(std::function<void()> closed)>;
    void setDoneBox(DoneBox open) { doneBox_ = std::move(open); }

    // The client area's size in pixels: every control of the original's layout fits in it.
    static constexpr int kWidth = 488;
    static constexpr int kHeight = 260;

  signals:
    // A render is over and the controls are enabled again.
    void renderFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildControls();
    void bindControls();
    void renderClicked();
    void finishRender();
    void slidersMoved();
    void refreshEditable();

    RenderWindowModel model_;
    Render render_;
    DoneBox doneBox_;
    std::thread worker_;
    std::vector<QWidget*> inputs_;
    QLineEdit* customPath_ = nullptr;
    QLineEdit* sliceBox_ = nullptr;
    QAbstractSlider* daySlider_ = nullptr;
    QAbstractSlider* noiseSlider_ = nullptr;
};

// The window's fonts: the named family when it is installed, else the desktop's default family, at
// the given pixel size.
QFont windowFont(const QString& family, int pixelSize, bool italic = false);

} // namespace ravelin
