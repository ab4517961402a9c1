// Form1: the main window ("Ravelin G").
// The controls of the main window and their places, in pixels. The editor column is 350 pixels
// wide (the compact window); the wide window adds a middle column of buttons and, on the right,
// the stack and the job options.

#include "forms/form1.h"

#include <QGroupBox>
#include <QListWidget>

#include <functional>
#include <initializer_list>

#include "editor/control_items.h"
#include "forms/folder_chooser.h"
#include "forms/widget_factory.h"

namespace ravelin::forms {

namespace {

// The editor column: labels on the left, controls on the right, one row every 26 pixels.
constexpr int kRowHeight = 26;
// The horizontal measures of the column fit together: labels end at 8 + 104 = 112, four pixels
// before the controls at 116, and the controls end at 116 + 226 = 342, the same edge that a
// full-width row reaches with 8 + 334. In the 350-pixel compact window this leaves a margin of 8
// pixels on both sides, so changing one of these numbers means adjusting the others.
constexpr int kLabelLeft = 8;
constexpr int kLabelWidth = 104;
constexpr int kControlLeft = 116;
constexpr int kControlWidth = 226;
constexpr int kColumnWidth = 334;

// Rows count from 0, so row 9 starts at 8 + 9 * 26 = 242. Controls are 22 pixels high, which
// leaves 4 pixels between two rows.
int rowTop(int row) {
    return 8 + row * kRowHeight;
}

// The label is set 2 pixels lower and is 2 pixels shorter than the control of its row, so both end
// at rowTop(row) + 22 and the text lines up with the control.
QRect labelPlace(int row) {
    return {kLabelLeft, rowTop(row) + 2, kLabelWidth, 20};
}
QRect controlPlace(int row) {
    return {kControlLeft, rowTop(row), kControlWidth, 22};
}

// The right-hand part of the wide window.
constexpr int kRightLeft = 490;
// The right-hand part ends at 490 + 342 = 832. It starts 8 pixels after the middle column, which
// ends at 354 + 128 = 482.
constexpr int kRightWidth = 342;

// Returns a reference to the slot itself, so a builder can assign the new widget through it. The
// enum value is the index and is not checked: it has to be below the array's size. Until a builder
// fills a slot, it holds the null pointer from the member's initializer.
QCheckBox*& at(std::array<QCheckBox*, kCheckCount>& boxes, Check check) {
    return boxes[static_cast<std::size_t>(check)];
}
QComboBox*& at(std::array<QComboBox*, kChoiceCount>& lists, Choice choice) {
    return lists[static_cast<std::size_t>(choice)];
}
QLineEdit*& at(std::array<QLineEdit*, kFieldCount>& edits, Field field) {
    return edits[static_cast<std::size_t>(field)];
}

// The name tables are read with the same index as the widget arrays, so their order must match the
// order of the enum. A new value inserted in only one of them would shift the names of the widgets
// that follow.
std::string_view nameOf(Check check) {
    return kCheckNames[static_cast<std::size_t>(check)];
}
std::string_view nameOf(Choice choice) {
    return kChoiceNames[static_cast<std::size_t>(choice)];
}
std::string_view nameOf(Field field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

} // namespace

// Has to run before the other builders that rely on its widgets: buildPanels reads the place of
// frameLocation_, buildStackAndJobOptions registers Command6 and render_ for resizing, and
// buildJobControls looks up Label14.
void Form1::buildEditorColumn() {
    makeLabel(this, "lblworldfolders", "World", labelPlace(0));
    at(choices_, Choice::World) = makeComboBox(this, nameOf(Choice::World), {}, controlPlace(0));

    makeLabel(this, "lblcustompath", "Custom path", labelPlace(1));
    // The custom path is a drop-down, so it goes to customPath_ and not to fields_. The builders
    // here leave the Field::CustomPath slot of fields_ null, which matters to code that walks over
    // that array.
    customPath_ = new QComboBox(this);
    customPath_->setObjectName(toQString(nameOf(Field::CustomPath)));
    customPath_->setEditable(true);
    // Without this, pressing Enter in an editable combo box would add the typed text to its list.
    customPath_->setInsertPolicy(QComboBox::NoInsert);
    // Gives up the button's width and a 4-pixel gap on the right. The button below then ends at
    // 342, in line with the full-width controls of the other rows.
    customPath_->setGeometry(controlPlace(1).adjusted(0, 0, -(kBrowseWidth + 4), 0));
    browseCustomPath_ =
        makeButton(this, "browsecustompath", kBrowseCaption,
                   {kControlLeft + kControlWidth - kBrowseWidth, rowTop(1), kBrowseWidth, 22});
    connect(browseCustomPath_, &QPushButton::clicked, this, &Form1::browseCustomPath);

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
    // The filter text gets a row of its own under its drop-down. It ends at 8 + 334 - 72 = 270,
    // and the button beside it spans 276 to 342.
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
    // A hidden widget keeps its geometry, so buildPanels can still read x() and y() from this
    // label.
    frameLocation_->hide();

    // The switches start 4 pixels below the top of the option panels. The last row ends at 4 + 96
    // + 22 = 122 pixels below that top, well within the panels' height of 200, so an open panel
    // covers the whole group.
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
        {Check::End, "The End", {kLabelLeft + half, checksTop + 72, half, 22}},
        {Check::NetherFloor, "Nether floor", {kLabelLeft, checksTop + 96, half, 22}},
    };
    for (const Place& entry : switches)
        at(checks_, entry.check) = makeCheckBox(this, nameOf(entry.check), entry.caption, entry.place);

    // buildJobControls finds this label by its object name and hangs the double click on it. If
    // the name changes, the lookup yields null and the double click is skipped without any
    // message.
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

    // The two bottom buttons share the column: this one spans 8 to 168, "Render" 182 to 342. Both
    // end at 548 + 28 = 576, 8 pixels above the lower edge of a window 584 high.
    auto* advanced = makeButton(this, "Command6", "Advanced options", {kLabelLeft, 548, 160, 28});
    connect(advanced, &QPushButton::clicked, this, &Form1::toggleAdvanced);
    render_ = makeButton(this, "Command5", "Render", {kLabelLeft + kColumnWidth - 160, 548, 160, 28});
    render_->setDefault(true);
    // The click is passed on as a signal. buildJobControls connects renderRequested to
    // Command5_Click, so the job starts by that route; a second direct connection here would start
    // it twice.
    connect(render_, &QPushButton::clicked, this, &Form1::renderRequested);
}

// All the panels get the same rectangle and start hidden. They must be created after the switches
// of the editor column, because Qt puts a new child above its older siblings, and that is what
// lets a shown panel cover them.
void Form1::buildPanels() {
    const QRect panelPlace{frameLocation_->x(), frameLocation_->y(), kColumnWidth, 200};
    auto makePanel = [&](Panel panel, const char* name, const char* caption) {
        auto* frame = new QGroupBox(caption, this);
        frame->setObjectName(name);
        frame->setGeometry(panelPlace);
        // The panel covers the controls below the anchor.
        frame->setAutoFillBackground(true);
        // Controls later created inside the hidden frame appear and vanish with it, so they need
        // no show or hide of their own.
        frame->hide();
        panelFrames_[static_cast<std::size_t>(panel)] = frame;
        return frame;
    };
    // Places are relative to the frame, not to the window. The boxes go into the same checks_
    // array as the switches of the column, so other code reaches them by their Check value without
    // knowing their parent.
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
        // The object name follows from the first letter of the caption: "X Range:" gives
        // lblxrange, and any other letter gives lblzrange. A further range, or a reworded caption,
        // needs this choice changed too.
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
    // At 354 the column begins beyond the right edge of the 350-pixel compact window. Its buttons
    // are not hidden here; they come into view when the window is widened.
    const int left = 354;
    const int width = 128;
    auto* settings = makeButton(this, "Command14", "Advanced Interface Settings", {left, 8, width, 40});
    connect(settings, &QPushButton::clicked, this, &Form1::advancedInterfaceSettingsRequested);
    auto* save = makeButton(this, "saveAdvancedMapSettings", "Save Advanced options", {left, 52, width, 40});
    // Going through change() also refreshes the controls and shows the warning if writing the
    // settings failed.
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
        // The panel is copied into the handler, since the table and the loop variable are gone by
        // the time the button is clicked.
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

    // The button actions below capture the editor object that this reference stands for, so they
    // stay valid after this method returns, as long as the model keeps that editor.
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
        // The actions touch the model alone; change() then brings the widgets in line and reports
        // a failed settings write. The action is copied because the table ends with this method.
        connect(button, &QPushButton::clicked, this, [this, action = entry.action] { change(action); });
    }

    auto heading = [&](const char* name, const char* caption, int top) {
        QLabel* label = makeLabel(this, name, caption, {left, top, kRightWidth, 20});
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    };
    // The rectangle sits at y = 0 so that translating it by a row's top gives the final place:
    // labelAt with 292 puts the label at 294. Its width of 108 ends 2 pixels before the controls.
    const QRect rightLabel{left, 0, 108, 20};
    auto labelAt = [&](const char* name, const char* caption, int top) {
        makeLabel(this, name, caption, rightLabel.translated(0, top + 2));
    };
    const int controlLeft = left + 110;
    const int controlWidth = kRightWidth - 110;

    heading("lblbatchoptions", "Job Script Options", 272);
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
    // Leaves room for the ".png" label and the button: 4 pixels of gap, 36 of label, 4 of gap,
    // then the button. With a right edge of 832, the label ends at 828 - kBrowseWidth and the
    // button starts at 832 - kBrowseWidth.
    const int outputWidth = controlWidth - 40 - kBrowseWidth - 4;
    outputFile_ = makeLineEdit(this, "txtoutputfile", {controlLeft, 370, outputWidth, 22});
    makeLabel(this, "lblpng", ".png", {controlLeft + outputWidth + 4, 372, 36, 20});
    auto* browseOutput = makeButton(this, "browseoutputfile", kBrowseCaption,
                                    {left + kRightWidth - kBrowseWidth, 370, kBrowseWidth, 22});
    connect(browseOutput, &QPushButton::clicked, this, &Form1::browseOutputFile);

    heading("lblpostprocessoroptions", "Post Processor options", 402);
    suppressStacking_ =
        makeCheckBox(this, "checksurpressstacking", "Suppress stacking", {left, 422, 150, 22});
    suppressDeletion_ =
        makeCheckBox(this, "checksurpressdeletion", "Suppress deletion", {left + 150, 422, 192, 22});
    suppressAutoMirroring_ = makeCheckBox(this, "checksurpressautomirroring",
                                          "Suppress auto mirroring (obsolete)", {left, 446, kRightWidth, 22});
    // Stays visible at the start while the lists in the same place are hidden. Label14_DblClick
    // flips each control separately, so the starting states must be opposite; otherwise the box
    // and the lists would show on top of each other.
    mirror_ =
        makeCheckBox(this, "checkmirror", "Mirror left and right (obsolete)", {left, 470, kRightWidth, 22});
    // The mirroring and rotation lists share their place with the obsolete mirror box and start
    // hidden.
    QLabel* mirroringLabel = makeLabel(this, "lblcombomirroring", "Mirroring", rightLabel.translated(0, 472));
    // Whether this list is hidden is more than looks: mirroringListShown() reads it, and
    // Command5_Click hands the answer to the job.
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

    // In place of the images and their merging, every layer of the job as a layer of one web map.
    webMap_ = makeCheckBox(this, "checkwebmap", "Web map in", rightLabel.translated(0, 550));
    // No ".png" label stands here, so the box is 40 pixels wider than the output box above.
    const int webMapWidth = controlWidth - kBrowseWidth - 4;
    webMapFolder_ = makeLineEdit(this, "txtwebmapfolder", {controlLeft, 550, webMapWidth, 22});
    auto* browseWebMap = makeButton(this, "browsewebmapfolder", kBrowseCaption,
                                    {left + kRightWidth - kBrowseWidth, 550, kBrowseWidth, 22});
    connect(browseWebMap, &QPushButton::clicked, this, &Form1::browseWebMapFolder);

    // The wide form enlarged: the stack list takes the room, its labels keep beside and below it,
    // and what stands under it moves down with the window's lower edge.
    using F = GrowingLayout::Follow;
    // Registration comes last because the loop below picks up the children that exist at this
    // moment; a control created afterwards in this column would stay put when the window grows.
    layout_.add(stackList_, F::GrowWide | F::GrowTall);
    layout_.add(findChild<QWidget*>("lbltoplayer"), F::MoveRight);
    layout_.add(findChild<QWidget*>("lblbottomlayer"), F::MoveRight | F::MoveDown);
    // Takes the direct children at x 490 or more whose top lies below the list's last pixel row,
    // 28 + 176 - 1 = 203. The first button row at 210 qualifies, while the two labels registered
    // above, at 30 and 182, do not and so are not added twice. Hidden controls are found as well,
    // which keeps the mirroring and rotation lists in place for when they are swapped in. Children
    // that are windows of their own are left out, as their position is on the screen and not in
    // the form.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->x() >= left && control->y() > stackList_->geometry().bottom() && !control->isWindow())
            layout_.add(control, F::MoveDown);
    // This button and "Render" belong to the editor column, left of 490, so the loop passes them
    // by and they are added by hand.
    layout_.add(findChild<QWidget*>("Command6"), F::MoveDown);
    layout_.add(render_, F::MoveDown);
}

} // namespace ravelin::forms
