#include "forms/form1.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>

#include <functional>
#include <initializer_list>

#include "editor/control_items.h"
#include "forms/form2.h"
#include "forms/form3.h"
#include "forms/widget_factory.h"

namespace ravelin::forms {

namespace {

// The editor column: labels on the left, controls on the right, one row every 26 pixels.
constexpr int kRowHeight = 26;
constexpr int kLabelLeft = 8;
constexpr int kLabelWidth = 104;
constexpr int kControlLeft = 116;
constexpr int kControlWidth = 226;
constexpr int kColumnWidth = 334;
constexpr int kWindowHeight = 584;

int rowTop(int row) {
    return 8 + row * kRowHeight;
}

QRect labelPlace(int row) {
    return {kLabelLeft, rowTop(row) + 2, kLabelWidth, 20};
}
QRect controlPlace(int row) {
    return {kControlLeft, rowTop(row), kControlWidth, 22};
}

// The right-hand part of the wide window.
constexpr int kRightLeft = 490;
constexpr int kRightWidth = 342;

QCheckBox*& at(std::array<QCheckBox*, kCheckCount>& boxes, Check check) {
    return boxes[static_cast<std::size_t>(check)];
}
QComboBox*& at(std::array<QComboBox*, kChoiceCount>& lists, Choice choice) {
    return lists[static_cast<std::size_t>(choice)];
}
QLineEdit*& at(std::array<QLineEdit*, kFieldCount>& edits, Field field) {
    return edits[static_cast<std::size_t>(field)];
}

std::string_view nameOf(Check check) {
    return kCheckNames[static_cast<std::size_t>(check)];
}
std::string_view nameOf(Choice choice) {
    return kChoiceNames[static_cast<std::size_t>(choice)];
}
std::string_view nameOf(Field field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

void syncCheck(QCheckBox* box, bool ticked) {
    if (box->isChecked() == ticked) return;
    const QSignalBlocker blocker(box);
    box->setChecked(ticked);
}

void syncIndex(QComboBox* combo, int index) {
    if (combo->currentIndex() == index) return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

void syncText(QLineEdit* edit, const std::string& text) {
    const QString wanted = toQString(text);
    if (edit->text() == wanted) return;
    const QSignalBlocker blocker(edit);
    edit->setText(wanted);
}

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

Qt::CheckState checkStateOf(int value) {
    if (value == 1) return Qt::Checked;
    return value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int valueOf(Qt::CheckState state) {
    if (state == Qt::Checked) return 1;
    return state == Qt::PartiallyChecked ? 2 : 0;
}

} // namespace

template <typename Change> void Form1::change(Change&& apply) {
    apply();
    refresh();
}

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle("Ravelin G");
    buildEditorColumn();
    buildPanels();
    buildMiddleColumn();
    buildStackAndJobOptions();
    bindEditor();
    bindStack();
    bindJobOptions();
    model_.editor().setWarningHandler(
        [this](std::string_view text) { QMessageBox::warning(this, "Ravelin G", toQString(text)); });
    // As designed the window is wider than both of its widths.
    setFixedSize(twipsToPixels(kDesignWidthTwips), kWindowHeight);
    startUp();
}

void Form1::buildEditorColumn() {
    makeLabel(this, "lblworldfolders", "World", labelPlace(0));
    at(choices_, Choice::World) = makeComboBox(this, nameOf(Choice::World), {}, controlPlace(0));

    makeLabel(this, "lblcustompath", "Custom path", labelPlace(1));
    customPath_ = new QComboBox(this);
    customPath_->setObjectName(toQString(nameOf(Field::CustomPath)));
    customPath_->setEditable(true);
    customPath_->setInsertPolicy(QComboBox::NoInsert);
    customPath_->setGeometry(controlPlace(1));

    makeLabel(this, "lblmapname", "Map name:", labelPlace(2));
    at(fields_, Field::MapName) = makeLineEdit(this, nameOf(Field::MapName), controlPlace(2));
    makeLabel(this, "lblstyle", "Style", labelPlace(3));
    at(choices_, Choice::Style) = makeComboBox(this, nameOf(Choice::Style), items::kStyles, controlPlace(3));
    makeLabel(this, "lblorientation", "Orientation (up):", labelPlace(4));
    at(choices_, Choice::Orientation) =
        makeComboBox(this, nameOf(Choice::Orientation), items::kOrientations, controlPlace(4));
    makeLabel(this, "lbltime", "Time", labelPlace(5));
    at(choices_, Choice::Time) = makeComboBox(this, nameOf(Choice::Time), items::kTimes, controlPlace(5));

    makeLabel(this, "lblblockfilter", "Block filter:", labelPlace(6));
    at(choices_, Choice::BlockFilter) =
        makeComboBox(this, nameOf(Choice::BlockFilter), items::kBlockFilters, controlPlace(6));
    at(fields_, Field::BlockFilter) =
        makeLineEdit(this, nameOf(Field::BlockFilter), {kLabelLeft, rowTop(7), kColumnWidth - 72, 22});
    auto* selectBlocks =
        makeButton(this, "Command8", "Select...", {kLabelLeft + kColumnWidth - 66, rowTop(7), 66, 22});
    connect(selectBlocks, &QPushButton::clicked, this, &Form1::openBlockPicker);

    makeLabel(this, "lbllayerfilter", "Layer filter:", labelPlace(8));
    at(choices_, Choice::LayerFilter) =
        makeComboBox(this, nameOf(Choice::LayerFilter), items::kLayerFilters, controlPlace(8));
    at(fields_, Field::LayerFilter) =
        makeLineEdit(this, nameOf(Field::LayerFilter), {kLabelLeft, rowTop(9), kColumnWidth - 72, 22});
    auto* selectLayers =
        makeButton(this, "Command7", "Select...", {kLabelLeft + kColumnWidth - 66, rowTop(9), 66, 22});
    connect(selectLayers, &QPushButton::clicked, this, &Form1::openLayerPicker);

    // The place of the option panels; never shown.
    frameLocation_ = makeLabel(this, "framelocation", "",
                               {twipsToPixels(kPanelLeftTwips), twipsToPixels(kPanelTopTwips), 0, 0});
    frameLocation_->hide();

    const int checksTop = twipsToPixels(kPanelTopTwips) + 4;
    const int half = kColumnWidth / 2;
    struct Place {
        Check check;
        std::string_view caption;
        QRect place;
    };
    const Place switches[] = {
        {Check::EachLayer, "Render each layer individually", {kLabelLeft, checksTop, kColumnWidth, 22}},
        {Check::Water, "Ignore water", {kLabelLeft, checksTop + 24, half, 22}},
        {Check::Cave, "Cave mode", {kLabelLeft + half, checksTop + 24, half, 22}},
        {Check::Nether, "Nether mode", {kLabelLeft, checksTop + 48, half, 22}},
        {Check::Wooloscopy, "Wooloscopy", {kLabelLeft + half, checksTop + 48, half, 22}},
        {Check::Brightness, "Force brightness", {kLabelLeft, checksTop + 72, half, 22}},
    };
    for (const Place& entry : switches)
        at(checks_, entry.check) = makeCheckBox(this, nameOf(entry.check), entry.caption, entry.place);

    auto* title = makeLabel(this, "Label14", "Ravelin G", {kLabelLeft, 478, kColumnWidth, 30});
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto* credits1 = makeLabel(this, "lblcredits1", "Maps of saved worlds, drawn layer by layer",
                               {kLabelLeft, 508, kColumnWidth, 16});
    auto* credits2 = makeLabel(this, "lblcredits2", "Renderer, interface and post processor",
                               {kLabelLeft, 524, kColumnWidth, 16});
    credits1->setAlignment(Qt::AlignCenter);
    credits2->setAlignment(Qt::AlignCenter);

    auto* advanced = makeButton(this, "Command6", "Advanced options", {kLabelLeft, 548, 160, 28});
    connect(advanced, &QPushButton::clicked, this, &Form1::toggleAdvanced);
    render_ = makeButton(this, "Command5", "Render", {kLabelLeft + kColumnWidth - 160, 548, 160, 28});
    render_->setDefault(true);
    connect(render_, &QPushButton::clicked, this, &Form1::renderRequested);
}

void Form1::buildPanels() {
    const QRect panelPlace{frameLocation_->x(), frameLocation_->y(), kColumnWidth, 200};
    auto makePanel = [&](Panel panel, const char* name, const char* caption) {
        auto* frame = new QGroupBox(caption, this);
        frame->setObjectName(name);
        frame->setGeometry(panelPlace);
        // The panel covers the controls below the anchor.
        frame->setAutoFillBackground(true);
        frame->hide();
        panelFrames_[static_cast<std::size_t>(panel)] = frame;
        return frame;
    };
    auto check = [&](QWidget* frame, Check c, std::string_view caption, int top) {
        at(checks_, c) = makeCheckBox(frame, nameOf(c), caption, {8, top, kColumnWidth - 16, 22});
    };

    QGroupBox* location = makePanel(Panel::Location, "frameL", "Advanced location settings");
    check(location, Check::LocFile, "Generate detailed location file", 22);
    check(location, Check::LocOffset, "Generate offset file", 46);
    makeLabel(location, "lblcombolocchunks", "Chunks to render:", {8, 74, 112, 20});
    at(choices_, Choice::LocChunks) =
        makeComboBox(location, nameOf(Choice::LocChunks), items::kLocationChunks, {122, 72, 204, 22});
    const struct {
        const char* label;
        const char* to;
        Field low;
        Field high;
        int top;
    } ranges[] = {{"X Range:", "lblxto", Field::RangeMinX, Field::RangeMaxX, 100},
                  {"Z Range:", "lblzto", Field::RangeMinZ, Field::RangeMaxZ, 128}};
    for (const auto& range : ranges) {
        makeLabel(location, range.label[0] == 'X' ? "lblxrange" : "lblzrange", range.label,
                  {8, range.top + 2, 64, 20});
        at(fields_, range.low) = makeLineEdit(location, nameOf(range.low), {74, range.top, 104, 22});
        makeLabel(location, range.to, "to", {186, range.top + 2, 24, 20});
        at(fields_, range.high) = makeLineEdit(location, nameOf(range.high), {214, range.top, 104, 22});
    }
    check(location, Check::LocWhitespace, "Keep whitespace", 156);

    QGroupBox* unusual = makePanel(Panel::Unusual, "frameU", "Unusual map settings");
    check(unusual, Check::MapMirror, "Mirror non-oriented axis", 22);
    check(unusual, Check::MapAutoMirror, "Suppress auto mirroring", 46);
    check(unusual, Check::LowRamWrite, "Low ram write mode", 70);

    QGroupBox* removed = makePanel(Panel::Removed, "frameR", "Removed map settings");
    check(removed, Check::Flip, "Flip", 22);
    check(removed, Check::Rotate, "Rotate", 46);
    check(removed, Check::Xray, "X-ray mode", 70);
    check(removed, Check::Cake, "Cake mode", 94);
    check(removed, Check::UpsideDown, "Upside-down mode", 118);
    makeLabel(removed, "lblcombogranularity", "Granularity:", {8, 148, 90, 20});
    at(choices_, Choice::Granularity) =
        makeComboBox(removed, nameOf(Choice::Granularity), items::kGranularities, {100, 146, 180, 22});
}

void Form1::buildMiddleColumn() {
    const int left = 354;
    const int width = 128;
    auto* settings = makeButton(this, "Command14", "Advanced Interface Settings", {left, 8, width, 40});
    connect(settings, &QPushButton::clicked, this, &Form1::advancedInterfaceSettingsRequested);
    auto* save = makeButton(this, "saveAdvancedMapSettings", "Save Advanced options", {left, 52, width, 40});
    connect(save, &QPushButton::clicked, this, [this] { change([this] { model_.saveAdvancedOptions(); }); });
    const struct {
        const char* name;
        const char* caption;
        Panel panel;
        int top;
    } toggles[] = {{"toggleL", "Location", Panel::Location, 112},
                   {"toggleU", "Unusual", Panel::Unusual, 144},
                   {"toggleR", "Removed", Panel::Removed, 176}};
    for (const auto& toggle : toggles) {
        auto* button = makeButton(this, toggle.name, toggle.caption, {left, toggle.top, width, 28});
        connect(button, &QPushButton::clicked, this, [this, panel = toggle.panel] { togglePanel(panel); });
    }
}

void Form1::buildStackAndJobOptions() {
    const int left = kRightLeft;
    makeLabel(this, "lblstack", "Stack and merge renders", {left, 6, kRightWidth, 20});
    stackList_ = new QListWidget(this);
    stackList_->setObjectName("stacklist");
    stackList_->setGeometry(left, 28, 236, 176);
    stackList_->setSelectionMode(QAbstractItemView::SingleSelection);
    makeLabel(this, "lbltoplayer", "<- Top layer", {left + 240, 30, 102, 20});
    makeLabel(this, "lblbottomlayer", "<- Bottom layer", {left + 240, 182, 102, 20});

    LayerEditor& editor = model_.editor();
    const struct {
        const char* name;
        const char* caption;
        QRect place;
        std::function<void()> action;
    } buttons[] = {
        {"Command1", "Move up", {left, 210, 64, 24}, [&editor] { editor.stack().moveUp(); }},
        {"Command2", "Move down", {left + 66, 210, 76, 24}, [&editor] { editor.stack().moveDown(); }},
        {"Command3", "Insert new", {left + 144, 210, 72, 24}, [this] { model_.insertNew(); }},
        {"Command4", "Delete", {left + 218, 210, 56, 24}, [&editor] { editor.stack().remove(); }},
        {"Command13", "Duplicate", {left + 276, 210, 66, 24}, [&editor] { editor.stack().duplicate(); }},
        {"Command10", "Save as default", {left, 238, 104, 24}, [this] { model_.saveAsDefault(); }},
        {"Command11",
         "Clear default settings",
         {left + 106, 238, 136, 24},
         [this] { model_.clearDefaultSettings(); }},
        {"Command9", "Reset to default", {left + 244, 238, 98, 24}, [this] { model_.resetToDefault(); }},
    };
    for (const auto& entry : buttons) {
        auto* button = makeButton(this, entry.name, entry.caption, entry.place);
        connect(button, &QPushButton::clicked, this, [this, action = entry.action] { change(action); });
    }

    auto heading = [&](const char* name, const char* caption, int top) {
        QLabel* label = makeLabel(this, name, caption, {left, top, kRightWidth, 20});
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    };
    const QRect rightLabel{left, 0, 108, 20};
    auto labelAt = [&](const char* name, const char* caption, int top) {
        makeLabel(this, name, caption, rightLabel.translated(0, top + 2));
    };
    const int controlLeft = left + 110;
    const int controlWidth = kRightWidth - 110;

    heading("lblbatchoptions", "Batch File Options", 272);
    labelAt("lblcombomapformat", "Map format", 292);
    mapFormat_ =
        makeComboBox(this, "combomapformat", items::kMapFormats, {controlLeft, 292, controlWidth, 22});
    labelAt("lblcomboverbosity", "Verbosity", 318);
    verbosity_ =
        makeComboBox(this, "comboverbosity", items::kVerbosities, {controlLeft, 318, controlWidth, 22});
    disableLogging_ = makeCheckBox(this, "checkdisablelogging", "Disable logging", {left, 344, 140, 22});
    disablePostProcessor_ =
        makeCheckBox(this, "checkdisablepostprocessor", "Disable Post Processor", {left + 150, 344, 192, 22});
    labelAt("lbloutputfile", "Output folder/file", 370);
    outputFile_ = makeLineEdit(this, "txtoutputfile", {controlLeft, 370, controlWidth - 40, 22});
    makeLabel(this, "lblpng", ".png", {left + kRightWidth - 36, 372, 36, 20});

    heading("lblpostprocessoroptions", "Post Processor options", 402);
    suppressStacking_ =
        makeCheckBox(this, "checksurpressstacking", "Suppress stacking", {left, 422, 150, 22});
    suppressDeletion_ =
        makeCheckBox(this, "checksurpressdeletion", "Suppress deletion", {left + 150, 422, 192, 22});
    suppressAutoMirroring_ = makeCheckBox(this, "checksurpressautomirroring",
                                          "Suppress auto mirroring (obsolete)", {left, 446, kRightWidth, 22});
    mirror_ =
        makeCheckBox(this, "checkmirror", "Mirror left and right (obsolete)", {left, 470, kRightWidth, 22});
    // The mirroring and rotation lists share their place with the obsolete mirror box and start
    // hidden.
    QLabel* mirroringLabel = makeLabel(this, "lblcombomirroring", "Mirroring", rightLabel.translated(0, 472));
    mirroring_ =
        makeComboBox(this, "combomirroring", items::kMirrorings, {controlLeft, 470, controlWidth, 22});
    QLabel* rotationLabel = makeLabel(this, "lblcomborotation", "Rotation", rightLabel.translated(0, 498));
    rotation_ = makeComboBox(this, "comborotation", items::kRotations, {controlLeft, 496, controlWidth, 22});
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{mirroringLabel, mirroring_, rotationLabel, rotation_})
        hidden->hide();
    labelAt("lblcombobackground", "Background", 522);
    background_ =
        makeComboBox(this, "combobackground", items::kBackgrounds, {controlLeft, 522, controlWidth, 22});
}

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
        if (field == Field::CustomPath) continue;
        connect(fields_[i], &QLineEdit::textEdited, this, [this, &editor, field](const QString& text) {
            change([&] { editor.setText(field, toStdString(text)); });
        });
    }
    connect(customPath_, &QComboBox::editTextChanged, this, [this, &editor](const QString& text) {
        change([&] { editor.setText(Field::CustomPath, toStdString(text)); });
    });
}

void Form1::bindStack() {
    connect(stackList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) {
            // The stack always keeps a selection.
            refresh();
            return;
        }
        change([&] { model_.editor().stack().select(row); });
    });
}

void Form1::bindJobOptions() {
    JobOptions& options = model_.jobOptions();
    auto bindIndex = [this](QComboBox* combo, int& value) {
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
    connect(outputFile_, &QLineEdit::textEdited, this,
            [&options](const QString& text) { options.outputFile = toStdString(text); });
    // The greyed state is set by code only (post processor missing); a click leaves it for good.
    connect(disablePostProcessor_, &QCheckBox::clicked, this, [this, &options] {
        if (disablePostProcessor_->checkState() != Qt::PartiallyChecked)
            disablePostProcessor_->setTristate(false);
        options.disablePostProcessor = valueOf(disablePostProcessor_->checkState());
    });
}

void Form1::startUp() {
    // Before the stack: the settings window is loaded, the job option lists stand at their first
    // items, the default files and the settings file are read, the post processor is looked for
    // and the world folders are listed. Until the saves folder is listed the world list holds
    // "Custom" alone.
    toggleAdvanced();
    model_.startUp();
    refresh();
}

void Form1::refresh() {
    const LayerEditor& editor = model_.editor();
    const LayerControls& controls = editor.controls();
    syncItems(at(choices_, Choice::World), controls.worldItems);
    for (std::size_t i = 0; i < kCheckCount; ++i)
        syncCheck(checks_[i], controls.checks[i]);
    for (std::size_t i = 0; i < kChoiceCount; ++i)
        syncIndex(choices_[i], controls.choices[i]);
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fields_[i] != nullptr) syncText(fields_[i], controls.fields[i]);
    const QString customPath = toQString(controls.text(Field::CustomPath));
    if (customPath_->currentText() != customPath) {
        const QSignalBlocker blocker(customPath_);
        customPath_->setEditText(customPath);
    }
    customPath_->setEnabled(controls.customPathEnabled);

    const QSignalBlocker blocker(stackList_);
    const std::vector<std::string>& entries = editor.stack().entries();
    while (stackList_->count() > static_cast<int>(entries.size()))
        delete stackList_->takeItem(stackList_->count() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString text = toQString(entries[i]);
        const int row = static_cast<int>(i);
        if (row >= stackList_->count()) {
            stackList_->addItem(text);
        } else if (stackList_->item(row)->text() != text) {
            stackList_->item(row)->setText(text);
        }
    }
    stackList_->setCurrentRow(editor.stack().selectedIndex());
    refreshJobOptions();
}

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
    if (disablePostProcessor_->checkState() != checkStateOf(options.disablePostProcessor)) {
        const QSignalBlocker blocker(disablePostProcessor_);
        disablePostProcessor_->setTristate(options.disablePostProcessor == 2);
        disablePostProcessor_->setCheckState(checkStateOf(options.disablePostProcessor));
    }
}

void Form1::toggleAdvanced() {
    setFixedSize(twipsToPixels(toggledWidthTwips(pixelsToTwips(width()))), kWindowHeight);
}

void Form1::hideframes() {
    panels_.hideAll();
    showPanels();
}

void Form1::togglePanel(Panel panel) {
    panels_.toggle(panel);
    showPanels();
}

void Form1::showPanels() {
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        QGroupBox* frame = panelFrames_[i];
        frame->move(frameLocation_->pos());
        frame->setVisible(panels_.isShown(static_cast<Panel>(i)));
        if (frame->isVisible()) frame->raise();
    }
}

void Form1::openLayerPicker() {
    const std::string& filter = model_.editor().controls().text(Field::LayerFilter);
    if (!form2_) {
        form2_ = new Form2(filter, this);
        connect(form2_, &Form2::confirmed, this, [this](const QString& list) {
            change([&] { model_.editor().confirmLayerFilter(toStdString(list)); });
        });
    }
    form2_->show();
    form2_->raise();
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
    form3_->open(model_.editor().controls().text(Field::BlockFilter));
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // "Render" is the window's default button: Enter presses it from any control that passes the
    // key on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        render_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ravelin::forms
