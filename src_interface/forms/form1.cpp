// Form1: the main window ("Ravelin G").

#include "forms/form1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>

#include "editor/layer_summary.h"
#include "forms/form2.h"
#include "forms/form3.h"
#include "forms/form5.h"
#include "forms/widget_factory.h"
#include "jobs/output_naming.h"

namespace ravelin::forms {

namespace {

// Brings the box to the model's state with its signals blocked; otherwise toggled would carry the
// model's own value back into the model as if the user had clicked.
void syncCheck(QCheckBox* box, bool ticked) {
    if (box->isChecked() == ticked) return;
    const QSignalBlocker blocker(box);
    box->setChecked(ticked);
}

// Signals are blocked because currentIndexChanged also fires for changes made by code and would
// run the bound handler.
void syncIndex(QComboBox* combo, int index) {
    if (combo->currentIndex() == index) return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

// Equal text is left alone because setText moves the cursor to the end, which would disturb
// someone typing in the middle of the field.
void syncText(QLineEdit* edit, const std::string& text) {
    const QString wanted = toQString(text);
    if (edit->text() == wanted) return;
    const QSignalBlocker blocker(edit);
    edit->setText(wanted);
}

// Rebuilds the items only when their number or a text differs. A rebuild loses the current index,
// and in an editable box the typed text, so callers must set those afterwards.
void syncItems(QComboBox* combo, const std::vector<std::string>& items) {
    bool same = combo->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == toQString(items[static_cast<std::size_t>(i)]);
    if (same) return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(toQString(item));
}

// The model counts 0 clear, 1 ticked, 2 greyed, whereas Qt numbers the greyed state 1 and the
// ticked state 2. A plain cast would swap the two.
Qt::CheckState checkStateOf(int value) {
    if (value == 1) return Qt::Checked;
    return value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// The inverse of checkStateOf, for storing the state of the box in the job options.
int valueOf(Qt::CheckState state) {
    if (state == Qt::Checked) return 1;
    return state == Qt::PartiallyChecked ? 2 : 0;
}

} // namespace

// The order matters: the widgets must exist before the bind steps connect to them, and startUp
// comes last because it fills them through refresh and switches the width starting from the design
// size set just before.
Form1::Form1(QWidget* parent, Form5* settingsWindow, std::filesystem::path programs)
    : QWidget(parent), programs_(std::move(programs)), form5_(settingsWindow) {
    setObjectName("Form1");
    setWindowTitle("Ravelin G");
    buildEditorColumn();
    buildPanels();
    buildMiddleColumn();
    buildStackAndJobOptions();
    bindEditor();
    bindStack();
    bindJobOptions();
    buildJobControls();
    model_.editor().setWarningHandler(
        [this](std::string_view text) { QMessageBox::warning(this, "Ravelin G", toQString(text)); });
    // As designed the window is wider than both of its widths.
    setFixedSize(twipsToPixels(kDesignWidthTwips), kWindowHeight);
    startUp();
}

// Routes user input from the widgets to the layer editor, with each edit wrapped in change. The
// handlers hold a reference to the editor inside model_, while the loop variables are captured by
// value because the handlers outlive the loop.
void Form1::bindEditor() {
    LayerEditor& editor = model_.editor();
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        connect(checks_[i], &QCheckBox::toggled, this, [this, &editor, i](bool ticked) {
            change([&] { editor.setCheck(static_cast<Check>(i), ticked); });
        });
    }
    for (std::size_t i = 0; i < kChoiceCount; ++i) {
        const auto choice = static_cast<Choice>(i);
        if (choice == Choice::World) {
            // A click on an entry counts also when that entry was selected already.
            connect(choices_[i], &QComboBox::activated, this,
                    [this, &editor](int index) { change([&] { editor.clickWorld(index); }); });
            continue;
        }
        connect(choices_[i], &QComboBox::currentIndexChanged, this,
                [this, &editor, choice](int index) { change([&] { editor.setChoice(choice, index); }); });
    }
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        // The custom path is an editable combo box rather than a line edit, so it is connected
        // separately below.
        if (field == Field::CustomPath) continue;
        // textEdited fires for typing only, not for setText, so text put in by refresh does not
        // come back as an edit.
        connect(fields_[i], &QLineEdit::textEdited, this, [this, &editor, field](const QString& text) {
            change([&] { editor.setText(field, toStdString(text)); });
        });
    }
    // Unlike textEdited, this signal also fires when code changes the text, which is why refresh
    // blocks the box's signals before it calls setEditText.
    connect(customPath_, &QComboBox::editTextChanged, this, [this, &editor](const QString& text) {
        change([&] { editor.setText(Field::CustomPath, toStdString(text)); });
    });
    // A click on an item runs the box's handler also when the text stays the same.
    connect(customPath_, &QComboBox::activated, this,
            [this, &editor] { change([&] { settings_->customPathChanged(editor); }); });
}

void Form1::bindStack() {
    connect(stackList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) {
            // The stack always keeps a selection.
            refresh();
            return;
        }
        // Selecting in the stack runs its selection handler, which loads the entry into the editor
        // unless the load lock is set.
        change([&] { model_.editor().stack().select(row); });
    });
}

// Job options are written straight into the model's shown options, without change. The saved
// copies are separate and are not touched here.
void Form1::bindJobOptions() {
    JobOptions& options = model_.jobOptions();
    auto bindIndex = [this](QComboBox* combo, int& value) {
        // Capturing the reference parameter by reference binds to the option field itself, so the
        // handler stays valid after bindIndex has returned, for as long as model_ exists.
        connect(combo, &QComboBox::currentIndexChanged, this, [&value](int index) { value = index; });
    };
    auto bindCheck = [this](QCheckBox* box, bool& value) {
        connect(box, &QCheckBox::toggled, this, [&value](bool ticked) { value = ticked; });
    };
    bindIndex(mapFormat_, options.mapFormat);
    bindIndex(verbosity_, options.verbosity);
    bindIndex(mirroring_, options.mirroring);
    bindIndex(background_, options.background);
    bindIndex(rotation_, options.rotation);
    bindCheck(disableLogging_, options.disableLogging);
    bindCheck(suppressStacking_, options.suppressStacking);
    bindCheck(suppressDeletion_, options.suppressDeletion);
    bindCheck(suppressAutoMirroring_, options.suppressAutoMirroring);
    bindCheck(mirror_, options.mirror);
    bindCheck(webMap_, options.webMap);
    // The output field never holds a double quote.
    connect(outputFile_, &QLineEdit::textEdited, this, [this, &options](const QString& text) {
        // The stored text can differ from the typed one, so refreshJobOptions follows to put the
        // stored form back into the field.
        options.outputFile = outputFieldText(toStdString(text));
        refreshJobOptions();
    });
    connect(webMapFolder_, &QLineEdit::textEdited, this, [this, &options](const QString& text) {
        options.webMapFolder = outputFieldText(toStdString(text));
        refreshJobOptions();
    });
    // The greyed state is set by code only (post processor missing); a click leaves it for good.
    connect(disablePostProcessor_, &QCheckBox::clicked, this, [this, &options] {
        // A click on the greyed box moves it to ticked. Switching tristate off at that point makes
        // further clicks alternate between ticked and clear, and the value stored below is then 1
        // or 0.
        if (disablePostProcessor_->checkState() != Qt::PartiallyChecked)
            disablePostProcessor_->setTristate(false);
        options.disablePostProcessor = valueOf(disablePostProcessor_->checkState());
    });
}

void Form1::startUp() {
    // 1. The settings window is loaded without being shown (it fills its default saves folders);
    //    after a restart it is the one already loaded, with its state.
    if (form5_ == nullptr) form5_ = new Form5(this);
    // The settings object works on both models, so it can only be made once form5_ is set, and it
    // must exist before the start-up files are loaded.
    settings_ = std::make_unique<MainWindowSettings>(model_, form5_->model());
    connect(form5_, &Form5::mainWindowChanged, this, &Form1::refresh);
    connect(this, &Form1::advancedInterfaceSettingsRequested, form5_, [this] {
        form5_->refresh();
        form5_->show();
        form5_->raise();
    });
    // 2. The job option lists stand at their first items: the model starts so.
    // 3. The default files and the settings file, the post processor, the world folders.
    settings_->loadStartUpFiles();
    checkpostprocessor();
    // The warning is kept until the window has been filled, and is shown at the end of the
    // start-up.
    const std::string worldListWarning = settings_->loadworldfolders();
    // 4 to 11: the stack with the default layer, read into the editor.
    toggleAdvanced();
    // Reads the model's default layer, so it has to come after loadStartUpFiles, which may have
    // replaced the built-in one.
    model_.startUp();
    refresh();
    // The turn is asked for only when there is a warning to show, because the second test is not
    // evaluated for an empty text.
    if (!worldListWarning.empty() && form5_->model().takeSavesFolderWarningTurn()) {
        // Not waited for: the window comes up with the fallback list behind the message.
        QString text = toQString(worldListWarning);
        // The message separates its lines with a carriage return; the message box needs line feeds
        // to break them.
        text.replace('\r', '\n');
        auto* box = new QMessageBox(QMessageBox::Warning, "Ravelin G", text, QMessageBox::Ok, this);
        box->setObjectName("worldlistwarning");
        // The box is opened with show and outlives this function, so it deletes itself when it is
        // closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Where the game is not installed the folder is missing at every start.
        auto* never = new QCheckBox("Do not show again", box);
        never->setObjectName("checknotagain");
        box->setCheckBox(never);
        connect(never, &QCheckBox::toggled, this, [this](bool ticked) {
            form5_->model().setChoice(KeptChoice::NoSavesFolderWarning, ticked);
            showSettingsWarning();
        });
        box->show();
    }
}

void Form1::showSettingsWarning() {
    // The qualifier is needed: inside the class the plain name finds this member function, not the
    // free function of the same name.
    if (form5_ != nullptr) forms::showSettingsWarning(this, form5_->model());
}

// Copies the model's state into the widgets, never the other way. Widgets that already match are
// left untouched, so it can be called after any change without disturbing the cursor or the
// selection.
void Form1::refresh() {
    const LayerEditor& editor = model_.editor();
    const LayerControls& controls = editor.controls();
    // The world items come before the choices below: a rebuilt list has lost its current index,
    // and syncIndex then restores it.
    syncItems(choices_[static_cast<std::size_t>(Choice::World)], controls.worldItems);
    for (std::size_t i = 0; i < kCheckCount; ++i)
        syncCheck(checks_[i], controls.checks[i]);
    for (std::size_t i = 0; i < kChoiceCount; ++i)
        syncIndex(choices_[i], controls.choices[i]);
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fields_[i] != nullptr) syncText(fields_[i], controls.fields[i]);
    // Rebuilding the items can also replace the text in the edit box, so the text is compared and
    // restored only after this step.
    syncItems(customPath_, model_.customPathItems());
    const QString customPath = toQString(controls.text(Field::CustomPath));
    if (customPath_->currentText() != customPath) {
        const QSignalBlocker blocker(customPath_);
        customPath_->setEditText(customPath);
    }
    customPath_->setEnabled(controls.customPathEnabled);
    browseCustomPath_->setEnabled(controls.customPathEnabled);

    // Adding or removing items and setting the row all emit currentRowChanged, which bindStack
    // would take for a user's selection. The blocker lasts to the end of the function.
    const QSignalBlocker blocker(stackList_);
    const std::vector<std::string>& entries = editor.stack().entries();
    // Surplus rows go from the end and the others are reused. takeItem hands the item over to the
    // caller, so it must be deleted here.
    while (stackList_->count() > static_cast<int>(entries.size()))
        delete stackList_->takeItem(stackList_->count() - 1);
    // Each entry shows its summary; the whole text is its tooltip.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString text = toQString(entries[i]);
        const int row = static_cast<int>(i);
        if (row >= stackList_->count()) stackList_->addItem(QString());
        QListWidgetItem* item = stackList_->item(row);
        // The tooltip holds the whole layer text and so tells whether the row is up to date; the
        // summary is worked out again only when that text has changed.
        if (item->toolTip() != text) {
            item->setText(toQString(layerSummary(entries[i])));
            item->setToolTip(text);
        }
    }
    // Without a selection the index is -1, which clears the current row.
    stackList_->setCurrentRow(editor.stack().selectedIndex());
    refreshJobOptions();
    // A job adds new custom paths to the settings window's history too.
    if (form5_ != nullptr) form5_->refresh();
}

// Shows the job options alone. The handlers of the output fields use it as well, to put back a
// corrected text without a full refresh.
void Form1::refreshJobOptions() {
    const JobOptions& options = model_.jobOptions();
    syncIndex(mapFormat_, options.mapFormat);
    syncIndex(verbosity_, options.verbosity);
    syncIndex(mirroring_, options.mirroring);
    syncIndex(background_, options.background);
    syncIndex(rotation_, options.rotation);
    syncCheck(disableLogging_, options.disableLogging);
    syncCheck(suppressStacking_, options.suppressStacking);
    syncCheck(suppressDeletion_, options.suppressDeletion);
    syncCheck(suppressAutoMirroring_, options.suppressAutoMirroring);
    syncCheck(mirror_, options.mirror);
    syncText(outputFile_, options.outputFile);
    syncCheck(webMap_, options.webMap);
    syncText(webMapFolder_, options.webMapFolder);
    if (disablePostProcessor_->checkState() != checkStateOf(options.disablePostProcessor)) {
        const QSignalBlocker blocker(disablePostProcessor_);
        // Tristate is on only for the greyed value 2. Were it left on for 0 or 1, the user could
        // click the box into the greyed state.
        disablePostProcessor_->setTristate(options.disablePostProcessor == 2);
        disablePostProcessor_->setCheckState(checkStateOf(options.disablePostProcessor));
    }
}

// Switches between the two widths, judging by the current one. At start-up 848 pixels are 12720
// twips, above the limit of 6000, so the width becomes 5250 twips or 350 pixels; the next switch
// gives 12600 twips or 840 pixels. A wide window that the user has enlarged also goes back to 350.
void Form1::toggleAdvanced() {
    const int width = twipsToPixels(toggledWidthTwips(pixelsToTwips(this->width())));
    if (width != wideWidth()) {
        setFixedSize(width, kWindowHeight);
        return;
    }
    // The wide form opens at its designed size and may be enlarged from there.
    setMinimumSize(width, kWindowHeight);
    // The compact form was set with a fixed size, which also fixes the maximum. It must be lifted
    // before the resize, which would otherwise be held to the compact width.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, kWindowHeight);
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout gets the difference from the designed wide size: nothing when the wide form
    // opens, a positive amount once it is enlarged, and a width of -490 pixels in the compact
    // form.
    layout_.apply(size() - QSize(wideWidth(), kWindowHeight));
}

void Form1::hideframes() {
    panels_.hideAll();
    showPanels();
}

// The choice of panel is made in panels_, which keeps at most one shown; showPanels then brings
// the frames into line with it.
void Form1::togglePanel(Panel panel) {
    panels_.toggle(panel);
    showPanels();
}

void Form1::showPanels() {
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        QGroupBox* frame = panelFrames_[i];
        // All panels take the same position, so they lie on top of each other and the shown one is
        // raised.
        frame->move(frameLocation_->pos());
        frame->setVisible(panels_.isShown(static_cast<Panel>(i)));
        // isVisible is still false while the window itself is not on screen, so a frame is raised
        // only in a visible window.
        if (frame->isVisible()) frame->raise();
    }
}

void Form1::openLayerPicker() {
    const std::string& filter = model_.editor().controls().text(Field::LayerFilter);
    if (!form2_) {
        // The picker is made on first use and then kept. Its signal is connected in the same
        // branch, so one confirmation changes the filter once however often the picker is opened.
        form2_ = new Form2(filter, this);
        connect(form2_, &Form2::confirmed, this, [this](const QString& list) {
            change([&] { model_.editor().confirmLayerFilter(toStdString(list)); });
        });
    }
    form2_->show();
    form2_->raise();
    // The filter may have changed since the picker was made, so the list is filled again on each
    // opening; choices that were not confirmed are dropped.
    form2_->populatelist(filter);
}

void Form1::openBlockPicker() {
    if (!form3_) {
        form3_ = new Form3(this);
        connect(form3_, &Form3::confirmed, this, [this](const QString& list) {
            change([&] { model_.editor().confirmBlockFilter(toStdString(list)); });
        });
    }
    form3_->show();
    form3_->raise();
    // The current filter is handed over on each opening, since the constructor takes none.
    form3_->open(model_.editor().controls().text(Field::BlockFilter));
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // "Render" is the window's default button: Enter presses it from any control that passes the
    // key on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click does nothing while the button is disabled, but the key counts as handled in that
        // case too.
        render_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ravelin::forms
