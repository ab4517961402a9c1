// The deprecated render window: what each control does to the options, its layout and texts, a
// render started from it, and the program started without words where there is no display.

#include "window/render_window.h"
#include "window/run_window.h"

#include "example_world.h"
#include "world_builder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <array>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include <unistd.h>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using namespace window_id;

// A fresh working folder, which is also the APPDATA the window's worlds are looked for in.
class WindowFolder {
  public:
    // The initialiser notes the old working folder before the body moves away from it; the
    // destructor needs it to go back.
    WindowFolder() : previous_(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "ravelin-window-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, which is why pattern is a mutable
        // string and is read only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        fs::current_path(path_);
        const char* appData = std::getenv("APPDATA");
        // The text is copied before setenv runs, since that call may invalidate the pointer getenv
        // returned.
        if (appData != nullptr) previousAppData_ = appData;
        // Kept apart from the text so that a variable set to nothing is restored as empty, and one
        // that was unset is unset again.
        hadAppData_ = appData != nullptr;
        ::setenv("APPDATA", path_.c_str(), 1);
    }
    ~WindowFolder() {
        if (hadAppData_) {
            ::setenv("APPDATA", previousAppData_.c_str(), 1);
        } else {
            ::unsetenv("APPDATA");
        }
        // The overloads taking an error code do not throw, and an exception leaving a destructor
        // would end the program. The working folder is left before it is deleted.
        std::error_code error;
        fs::current_path(previous_, error);
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path previous_;
    fs::path path_;
    std::string previousAppData_;
    bool hadAppData_ = false;
};

// Each control carries its id in decimal as its object name. A control of another widget type
// counts as not found; a base class such as QAbstractButton finds all its kinds. The failure is
// recorded and null returned, so the caller decides whether to stop.
template <typename Widget> Widget* control(const QWidget& window, int id) {
    auto* widget = window.findChild<Widget*>(QString::number(id));
    if (widget == nullptr) ADD_FAILURE() << "no control " << id;
    return widget;
}

TEST(RenderWindowModel, StartsWithWorld1NormalAndTheSlidersAtTheirStart) {
    const RenderWindowModel model;
    const RenderOptions& options = model.options();
    EXPECT_EQ(options.worldSelector, 1);
    EXPECT_EQ(options.style, kStyleNormal);
    EXPECT_EQ(options.dayNight, 0);
    EXPECT_EQ(options.granularity, kNoiseSliderStart);
    EXPECT_TRUE(options.water);
    EXPECT_FALSE(options.customOutput);
    EXPECT_FALSE(options.renderRequested);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(options.layerFilter[static_cast<std::size_t>(i)], 1);
        EXPECT_EQ(options.blockFilter[static_cast<std::size_t>(i)], 1);
    }
    EXPECT_FALSE(model.pathEditable());
    EXPECT_FALSE(model.sliceEditable());
}

TEST(RenderWindowModel, StyleButtonsSetTheirCodesAndOnlySomeTouchTheSliceBox) {
    struct Case {
        int id;
        int style;
        bool sliceEditableAfter; // with the slice box editable before
    };
    const Case cases[] = {
        {kNormal, kStyleNormal, false},        {kHeightmap, kStyleHeightColour, false},
        {kHeightgray, kStyleHeightGray, true}, {kSlice, kStyleSlice, true},
        {kOblique, kStyleOblique, true},       {kObliqueAngled, kStyleObliqueAngled, true},
        {kIsometric, kStyleIsometric, true},
    };
    for (const Case& c : cases) {
        RenderWindowModel model;
        // Slice comes first to make the box editable, as a fresh model has it locked. A false in
        // the table then means the button locked the box, a true that it did not.
        model.selectStyle(kSlice);
        model.selectStyle(c.id);
        EXPECT_EQ(model.options().style, c.style) << c.id;
        EXPECT_EQ(model.sliceEditable(), c.sliceEditableAfter) << c.id;
    }
    RenderWindowModel model;
    // An id that is no style button leaves the style as it was.
    model.selectStyle(kRender);
    EXPECT_EQ(model.options().style, kStyleNormal);
}

// Leading blanks are skipped and reading stops at the first character that is no digit, a minus
// sign included. The value wraps at 32 bits and is then taken as signed: 4294967295 becomes -1,
// 4294967296 becomes 0, and 2147483648 the lowest int.
TEST(RenderWindowModel, BoxNumbersAreUnsignedLeadingDigits) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"  7x", 7},
        {"abc", 0},
        {"", 0},
        {"-5", 0},
        {"0064", 64},
        {"4294967295", -1},
        {"4294967296", 0},
        {"2147483648", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(readBoxNumber(text), value) << text;
}

TEST(RenderWindowModel, PathKeepsItsFirst199CharactersAndTheRequestIsACopy) {
    RenderWindowModel model;
    model.setCustomPath(std::string(250, 'a'));
    EXPECT_EQ(model.options().customPath, std::string(199, 'a'));
    std::string accents;
    for (int i = 0; i < 250; ++i)
        accents += "\xC3\xA9";
    model.setCustomPath(accents);
    // Each accented letter takes two bytes in UTF-8, so 199 characters are 398 bytes. A cut at 199
    // bytes would split a letter in half.
    EXPECT_EQ(model.options().customPath, accents.substr(0, 398));

    // Without a press there is nothing to take. Taking a request clears the flag in the model and
    // in the copy, so one press starts one render.
    EXPECT_FALSE(model.takeRenderRequest());
    model.pressRender();
    const std::optional<RenderOptions> request = model.takeRenderRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->renderRequested);
    EXPECT_FALSE(model.options().renderRequested);
    EXPECT_FALSE(model.takeRenderRequest());
}

TEST(RenderWindow, ControlsStandWhereTheOriginalPutThem) {
    RenderWindow window;
    EXPECT_EQ(window.objectName(), "myWindowClass");
    EXPECT_EQ(window.windowTitle(), "Ravelin");
    EXPECT_EQ(window.size(), QSize(RenderWindow::kWidth, RenderWindow::kHeight));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(240, 240, 240));
    struct Case {
        int id;
        const char* text;
        QRect geometry;
    };
    const Case cases[] = {
        {10001, "World 1", {16, 8, 80, 25}},
        {10005, "World 5", {16, 136, 80, 25}},
        {kCustom, "Custom", {16, 168, 80, 20}},
        {kNormal, "Normal", {120, 0, 120, 18}},
        {kHeightgray, "Heightgray", {120, 40, 100, 18}},
        {kIsometric, "Isometric", {120, 120, 120, 18}},
        {kIgnoreWater, "Ignore water", {260, 45, 120, 18}},
        {kCaveMode, "Cave Mode", {260, 99, 120, 18}},
        {kRender, "RENDER!", {380, 8, 100, 160}},
    };
    for (const Case& c : cases) {
        // Asking for the common base class lets one table cover radio buttons, check boxes and the
        // push button.
        auto* button = control<QAbstractButton>(window, c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.text) << c.id;
        EXPECT_EQ(button->geometry(), c.geometry) << c.id;
    }
    EXPECT_EQ(control<QLineEdit>(window, kCustomPath)->geometry(), QRect(16, 190, 450, 24));
    EXPECT_EQ(control<QLineEdit>(window, kSliceBox)->text(), "0");
    EXPECT_EQ(control<QProgressBar>(window, kProgress)->geometry(), QRect(8, 220, 470, 32));
    EXPECT_EQ(control<QProgressBar>(window, kProgress)->value(), 0);
    EXPECT_TRUE(control<QPushButton>(window, kRender)->isDefault());
    EXPECT_TRUE(control<QRadioButton>(window, 10001)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(window, kNormal)->isChecked());
    QStringList labels;
    // The labels are gathered by text alone, so neither their order nor their number is fixed
    // here.
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"0-128", "Only", "Ravelin", "Day <-> Night", "Flat <-> Noisy"})
        EXPECT_TRUE(labels.contains(text)) << text;
    auto* noise = control<QSlider>(window, kNoiseSlider);
    EXPECT_EQ(noise->minimum(), 0);
    EXPECT_EQ(noise->maximum(), kNoiseSliderMaximum);
    EXPECT_EQ(noise->value(), kNoiseSliderStart);
    // Positions 0, 1 and 2 go straight into dayNight, as the tests below show.
    EXPECT_EQ(control<QSlider>(window, kDaySlider)->maximum(), 2);
}

TEST(RenderWindow, CustomPathIsKeptWhenAWorldButtonMakesTheBoxReadOnly) {
    RenderWindow window;
    // World 1 is chosen at the start, so the box begins read-only and Custom has to unlock it
    // before typing has any effect.
    auto* path = control<QLineEdit>(window, kCustomPath);
    EXPECT_TRUE(path->isReadOnly());
    control<QRadioButton>(window, kCustom)->click();
    // The five worlds take 1 to 5 and Custom the number after them.
    EXPECT_EQ(window.model().options().worldSelector, 6);
    EXPECT_FALSE(path->isReadOnly());
    QTest::keyClicks(path, "/srv/worlds/Island");
    EXPECT_EQ(window.model().options().customPath, "/srv/worlds/Island");
    control<QRadioButton>(window, 10002)->click();
    EXPECT_EQ(window.model().options().worldSelector, 2);
    EXPECT_TRUE(path->isReadOnly());
    // The text has to outlive the switch, so that choosing Custom again need not start from an
    // empty path.
    EXPECT_EQ(window.model().options().customPath, "/srv/worlds/Island");
}

TEST(RenderWindow, SliceBoxReadsANonNumberAsZeroAndChecksAndSlidersSetTheirFields) {
    RenderWindow window;
    auto* slice = control<QLineEdit>(window, kSliceBox);
    EXPECT_TRUE(slice->isReadOnly());
    control<QRadioButton>(window, kSlice)->click();
    EXPECT_FALSE(slice->isReadOnly());
    slice->selectAll();
    QTest::keyClicks(slice, "42");
    EXPECT_EQ(window.model().options().sliceLevel, 42);
    // Selecting first makes the typing replace the old text. Typed after it, the box would hold
    // "42deep", which reads as 42 and not 0.
    slice->selectAll();
    QTest::keyClicks(slice, "deep");
    EXPECT_EQ(window.model().options().sliceLevel, 0);
    auto* only = control<QLineEdit>(window, kOnlyBox);
    only->selectAll();
    QTest::keyClicks(only, "35");
    EXPECT_EQ(window.model().options().onlyBlock, 35);

    for (int id : {kIgnoreWater, kFlip, kRotate, kCaveMode})
        control<QCheckBox>(window, id)->click();
    // Ignore water works the other way round from its neighbours: ticking it clears its option,
    // while the other three set theirs to 1.
    EXPECT_FALSE(window.model().options().water);
    EXPECT_EQ(window.model().options().flip, 1);
    EXPECT_EQ(window.model().options().rotate, 1);
    EXPECT_EQ(window.model().options().cave, 1);
    control<QCheckBox>(window, kFlip)->click();
    EXPECT_EQ(window.model().options().flip, 0);

    // triggerAction moves the slider as a user would, so the window's own handlers carry the value
    // to the model.
    control<QSlider>(window, kDaySlider)->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(window.model().options().dayNight, 2);
    control<QSlider>(window, kNoiseSlider)->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(window.model().options().granularity, 0.0);
    // Checked again after the noise slider moved, to show that neither slider writes the other's
    // field.
    EXPECT_EQ(window.model().options().dayNight, 2);
}

TEST(RenderWindow, RenderAtOnceDrawsWorld1NormalByDayAndSaysDone) {
    // Declared before the window and so destroyed after it: the folder is still there for as long
    // as the window lives. The world is found through APPDATA, and the picture lands in the
    // working folder.
    WindowFolder folder;
    test_support::ExampleWorldOptions world;
    world.chunks = 2;
    world.netherChunks = 0;
    world.threads = 1;
    test_support::writeExampleWorld(folder.path() / ".minecraft" / "saves" / "World1", world);

    RenderWindow window;
    int doneBoxes = 0;
    // Takes the place of the message box and reports it closed at once, since nobody is there to
    // click it away.
    window.setDoneBox([&](const std::function<void()>& closed) {
        ++doneBoxes;
        closed();
    });
    // The spy has to exist before the click, or a signal sent early would go uncounted.
    QSignalSpy finished(&window, &RenderWindow::renderFinished);
    control<QPushButton>(window, kRender)->click();
    // wait only notices signals that arrive after it is called, so the count is looked at first.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(60000));
    EXPECT_EQ(doneBoxes, 1);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "world-1-normal-day.png"));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "world-1.txt"));
    EXPECT_TRUE(control<QPushButton>(window, kRender)->isEnabled());
}

TEST(RenderWindow, OptionsCannotChangeWhileARenderRuns) {
    std::mutex mutex;
    std::condition_variable wake;
    bool release = false;
    RenderOptions seen;
    // This function runs instead of a real render and holds until the test lets go, which keeps
    // the window in its rendering state for as long as the checks need.
    RenderWindow window(nullptr, [&](RenderOptions& options, const RunHooks& hooks) {
        seen = options;
        std::unique_lock lock(mutex);
        // The predicate covers both a release that came before the wait and a wake-up without
        // cause.
        wake.wait(lock, [&] { return release; });
        hooks.showDoneBox();
    });
    int doneBoxes = 0;
    window.setDoneBox([&](const std::function<void()>& closed) {
        ++doneBoxes;
        closed();
    });
    QSignalSpy finished(&window, &RenderWindow::renderFinished);
    control<QSlider>(window, kDaySlider)->setValue(1);
    // Enter presses the default button.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.rendering());
    // One of each kind: a world, Custom, a style, a check box and the render button itself.
    for (int id : {10003, kCustom, kOblique, kFlip, kRender})
        EXPECT_FALSE(control<QAbstractButton>(window, id)->isEnabled()) << id;
    EXPECT_FALSE(control<QLineEdit>(window, kSliceBox)->isEnabled());
    EXPECT_FALSE(control<QSlider>(window, kNoiseSlider)->isEnabled());
    // Closing waits for the render.
    window.show();
    // The window was shown first because one that was never shown is invisible anyway, and the
    // check after this would mean nothing.
    window.close();
    EXPECT_TRUE(window.isVisible());
    {
        // The flag changes under the mutex; otherwise the render could test it, miss the
        // notification and sleep on.
        std::lock_guard lock(mutex);
        release = true;
    }
    wake.notify_all();
    ASSERT_TRUE(finished.wait(10000));
    // The value set just before the key press is the one the render was given.
    EXPECT_EQ(seen.dayNight, 1);
    EXPECT_EQ(doneBoxes, 1);
    EXPECT_FALSE(window.rendering());
    EXPECT_TRUE(control<QAbstractButton>(window, kFlip)->isEnabled());
    // With the render over, the same call that was refused before now closes the window.
    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST(RenderWindowProgram, DisplayIsNamedByAnyOfThreeVariables) {
    struct Case {
        std::map<std::string, std::string> environment;
        bool named;
    };
    const Case cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
    };
    for (const Case& c : cases) {
        // A variable that is not set reads as an empty string, so set to nothing and not set at
        // all count the same.
        const auto lookup = [&](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::string() : found->second;
        };
        EXPECT_EQ(displayNamed(lookup), c.named) << c.environment.size();
    }
}

// The renderer started without words; its standard error and exit code.
struct ProgramRun {
    // Holds at most the first 4096 bytes of what the program wrote.
    std::string errors;
    int code = -1;
};

ProgramRun runWithoutWords(const std::string& environment) {
    // The folder goes when the function returns, so the error file is read into run before that.
    const test_support::TempFolder folder;
    const fs::path errors = folder.path() / "errors.txt";
    // A program that waited for a display would never end: timeout ends it with code 124 instead.
    const std::string command = "timeout -k 10 120 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                environment + " '" + RAVELIN_RENDERER + "' >/dev/null 2>'" + errors.string() +
                                "'";
    // The three variables are removed first because main sets QT_QPA_PLATFORM for this process and
    // the child would inherit it. The text in environment then goes to env as a setting of its
    // own; an empty one adds nothing.
    const int status = std::system(command.c_str());
    ProgramRun run;
    // A status that is no normal exit keeps no exit code, so it becomes -1, which no expected code
    // matches.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* file = std::fopen(errors.c_str(), "rb")) {
        char buffer[4096];
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, file);
        run.errors.assign(buffer, count);
        std::fclose(file);
    }
    return run;
}

TEST(RenderWindowProgram, WithoutADisplayItSaysSoAndEndsWithCode0) {
    // No display named at all, and one named that no server answers.
    for (const char* environment : {"", "DISPLAY=:97"}) {
        const ProgramRun run = runWithoutWords(environment);
        EXPECT_EQ(run.code, 0) << environment;
        // Both lines have to stand together and in this order; other output may come before or
        // after them.
        EXPECT_NE(run.errors.find(std::string(kWindowCreationFailed) + "\n" + kCommandLineHint + "\n"),
                  std::string::npos)
            << environment << ": " << run.errors;
        // Qt aborts a program whose platform plugin cannot start, and the shell would report that
        // with this word.
        EXPECT_EQ(run.errors.find("Aborted"), std::string::npos) << run.errors;
    }
}

TEST(RenderWindowProgram, ACommandLineRunLoadsNoQtLibrary) {
    WindowFolder folder;
    // The dynamic loader names every library it loads.
    const std::string command = "cd '" + folder.path().string() + "' && LD_DEBUG=libs '" + RAVELIN_RENDERER +
                                "' custom '" + (folder.path() / "none").string() + "' normal 2>&1 >/dev/null";
    // The loader writes its trace to standard error. The command points that at the pipe before it
    // discards standard output; in the opposite order both would be thrown away.
    std::string loaded;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
            loaded.append(buffer, count);
        ::pclose(pipe);
    }
    // Proves that a trace was caught at all. Without it, the two checks for missing names would
    // also pass on empty text.
    EXPECT_NE(loaded.find("libpng"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libQt6"), std::string::npos);
    EXPECT_EQ(loaded.find("ravelin_g_renderer_window"), std::string::npos);
}

} // namespace
} // namespace ravelin

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed. A value already
    // set is kept, so the tests can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets need a living application object, so this program has its own main and creates one
    // before any test runs.
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
