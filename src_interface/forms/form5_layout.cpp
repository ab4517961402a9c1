// Form5: the advanced interface settings window ("Ravelin G Advanced Interface Settings").
// The controls of the settings window and their places, in pixels: the saves folder and the world
// options on the left, the custom path history on the right, the notes and "Close" and "Restart"
// at the bottom.

#include "forms/form5.h"

#include <QListWidget>
#include <QRadioButton>

#include "forms/folder_chooser.h"
#include "forms/widget_factory.h"

namespace ravelin::forms {

namespace {

// The left column spans x 8 to 338 and the right one 350 to 672, which leaves a gap of 12 pixels;
// a change to one width must keep them apart.
constexpr int kLeft = 8;
constexpr int kLeftWidth = 330;
constexpr int kRight = 350;
constexpr int kRightWidth = 322;
constexpr int kRow = 22;

// Works on a copy of the label's own font, so only the weight changes and the family and size
// stay.
QFont boldFont(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

// Qt's tab order follows the order in which the controls are created, so moving a block here also
// changes how the keyboard walks through the window. The pointers kept in members are set here and
// must not be used earlier.
void Form5::buildControls() {
    auto heading = [this](const char* name, const char* caption, QRect place) {
        QLabel* label = makeLabel(this, name, caption, place);
        label->setFont(boldFont(label->font()));
    };
    // The bold font is set after the rectangle, which is not refitted to the text, so a longer
    // caption has to fit the given width.
    heading("Label1", "Override Minecraft save folder settings", {kLeft, 8, kLeftWidth, 20});
    // The option buttons have no captions: each stands beside its path box.
    auto location = [this](const char* option, QRadioButton*& button, const char* box, QLineEdit*& edit,
                           int top) {
        // Radio buttons with the same parent exclude each other by default in Qt, so the three
        // locations form one group without a button group; the check boxes are not affected.
        button = new QRadioButton(this);
        button->setObjectName(option);
        button->setGeometry(kLeft, top, 20, kRow);
        // The box starts 24 pixels in and is 24 narrower, so it still ends at the column's edge:
        // 32 + 306 = 338.
        edit = makeLineEdit(this, box, {kLeft + 24, top, kLeftWidth - 24, kRow});
    };
    location("oppathappdata", appData_, "txtdefapp", defaultApp_, 32);
    location("oppathlocalappdata", localAppData_, "txtdeflocalapp", defaultLocalApp_, 58);
    location("oppathcustom", custom_, "customsavepath", customSavePath_, 84);
    // Only the custom path has a browse button. Its box gives up the button's width and a gap of 4
    // pixels, while the button ends at 338 like the boxes above.
    customSavePath_->resize(customSavePath_->width() - kBrowseWidth - 4, kRow);
    auto* browse = makeButton(this, "browsecustomsavepath", kBrowseCaption,
                              {kLeft + kLeftWidth - kBrowseWidth, 84, kBrowseWidth, kRow});
    connect(browse, &QPushButton::clicked, this, &Form5::browseCustomSavePath);
    // The two default paths can still be selected and copied, but only the custom path can be
    // typed.
    defaultApp_->setReadOnly(true);
    defaultLocalApp_->setReadOnly(true);

    auto option = [this](SettingsOption which, QRect place) {
        const SettingsOptionInfo& info = infoOf(which);
        // The enumerator's value is the index into options_, so the array needs a slot for each
        // option placed here, whatever the order of the calls.
        options_[static_cast<std::size_t>(which)] = makeCheckBox(this, info.name, info.caption, place);
    };
    option(SettingsOption::WorldFolderNoSnooping, {kLeft, 114, kLeftWidth, kRow});
    option(SettingsOption::WorldFolderAlpha, {kLeft, 136, kLeftWidth, kRow});
    heading("Label6", "World name generation", {kLeft, 166, kLeftWidth, 20});
    option(SettingsOption::WorldNameEmpty, {kLeft, 188, kLeftWidth, kRow});
    option(SettingsOption::WorldNameNoSnooping, {kLeft, 210, kLeftWidth, kRow});
    option(SettingsOption::WorldNameNoParsing, {kLeft, 232, kLeftWidth, kRow});
    option(SettingsOption::WorldNameNoServerPrefix, {kLeft, 254, kLeftWidth, kRow});
    auto* clearAll = makeButton(this, "Command1", "Clear all files", {kLeft, 288, 140, 28});
    connect(clearAll, &QPushButton::clicked, this, &Form5::clearAllFilesClicked);

    heading("Label7", "Custom path history", {kRight, 8, kRightWidth, 20});
    option(SettingsOption::CustomPathNoLoading, {kRight, 32, kRightWidth, kRow});
    option(SettingsOption::CustomPathNoSaving, {kRight, 54, kRightWidth, kRow});
    history_ = new QListWidget(this);
    history_->setObjectName("custompathlist");
    history_->setGeometry(kRight, 82, kRightWidth, 150);
    history_->setSelectionMode(QAbstractItemView::SingleSelection);
    historyInput_ = makeLineEdit(this, "custompathinput", {kRight, 236, kRightWidth, kRow});
    // This table serves twice: here to create the buttons, and below to find them again by name
    // for the layout. The left values count from kRight; the last button ends at 244 + 78 = 322,
    // the full column width.
    const struct {
        const char* name;
        const char* caption;
        int left;
        int width;
        void (SettingsWindowModel::*operation)();
    } buttons[] = {{"Command3", "Move up", 0, 76, &SettingsWindowModel::historyMoveUp},
                   {"Command4", "Move down", 80, 84, &SettingsWindowModel::historyMoveDown},
                   {"Command5", "Delete", 168, 72, &SettingsWindowModel::historyDelete},
                   {"Command7", "Duplicate", 244, 78, &SettingsWindowModel::historyDuplicate}};
    for (const auto& entry : buttons) {
        auto* button =
            makeButton(this, entry.name, entry.caption, {kRight + entry.left, 262, entry.width, 26});
        // The operation is copied into the handler because the table is local and is gone by the
        // time of a click.
        connect(button, &QPushButton::clicked, this,
                [this, operation = entry.operation] { change([&] { (model_.*operation)(); }); });
    }

    makeLabel(this, "Label2", "Changes are saved immediately.", {kLeft, 330, 300, 18});
    makeLabel(this, "Label3", "Some require a restart to apply.", {kLeft, 350, 300, 18});
    auto* close = makeButton(this, "Command2", "Close", {kRight + 82, 336, 116, 30});
    // Closing only hides the window, so its controls and what they hold are still there when it is
    // shown again.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    auto* restart = makeButton(this, "Command6", "Restart", {kRight + 206, 336, 116, 30});
    connect(restart, &QPushButton::clicked, this, &Form5::restartClicked);

    // Enlarged, the history list takes the room; what stands below it moves down, the right-hand
    // buttons move right.
    using F = GrowingLayout::Follow;
    // The layout records each geometry as it is added, so this part must come after the last
    // placement. With 50 pixels of extra height the list ends at 282 instead of 232 and the input
    // box starts at 286 instead of 236, which keeps their gap of 4.
    layout_.add(history_, F::GrowWide | F::GrowTall);
    layout_.add(historyInput_, F::MoveDown | F::GrowWide);
    // The lookup goes by object name, so a name in the table must not be used by another control
    // of this window.
    for (const auto& entry : buttons)
        layout_.add(findChild<QWidget*>(entry.name), F::MoveDown);
    layout_.add(findChild<QWidget*>("Label2"), F::MoveDown);
    layout_.add(findChild<QWidget*>("Label3"), F::MoveDown);
    // Restart ends at 350 + 206 + 116 = 672, the right column's edge; moving right by the extra
    // width keeps both buttons under the widened list's right end.
    layout_.add(close, F::MoveDown | F::MoveRight);
    layout_.add(restart, F::MoveDown | F::MoveRight);
}

} // namespace ravelin::forms
