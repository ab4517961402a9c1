#include "settings/settings_file.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "editor/control_items.h"
#include "editor/main_window_model.h"
#include "editor/number_text.h"
#include "platform/file_exists.h"
#include "platform/file_writing.h"
#include "settings/settings_window_model.h"
#include "settings/text_lines.h"

namespace ravelin {

namespace {

constexpr std::string_view kCustomSavePath = "CustomSavePath";
constexpr std::string_view kDefaultSettings = "DefaultSettings";
constexpr std::string_view kSavePathOption = "SavePathOption";
constexpr std::string_view kCustomPathList = "CustomPathList";
constexpr std::string_view kOutputFile = "AdvancedOptionsBatchOutputFile";
// Written only when set, so a file without a web map reads and writes as before.
constexpr std::string_view kWebMap = "AdvancedOptionsBatchWebMap";
constexpr std::string_view kWebMapFolder = "AdvancedOptionsBatchWebMapFolder";

// The job options as the settings file keeps them, in the file's order: flags, then indexes.
struct JobFlag {
    std::string_view key;
    bool JobOptions::*field;
};
struct JobIndex {
    std::string_view key;
    int JobOptions::*field;
    std::size_t itemCount;
};

constexpr std::string_view kDisableLogging = "AdvancedOptionsBatchDisableLogging";
constexpr std::string_view kDisablePostProcessor = "AdvancedOptionsBatchDisablePostProcessor";
constexpr std::array<JobIndex, 2> kBatchIndexes{{
    {"AdvancedOptionsBatchMapFormat", &JobOptions::mapFormat, items::kMapFormats.size()},
    {"AdvancedOptionsBatchVerbosity", &JobOptions::verbosity, items::kVerbosities.size()},
}};
constexpr std::array<JobFlag, 4> kPostProcessorFlags{{
    {"AdvancedOptionsPostProcessorSuppressStacking", &JobOptions::suppressStacking},
    {"AdvancedOptionsPostProcessorSuppressDeletion", &JobOptions::suppressDeletion},
    {"AdvancedOptionsPostProcessorSuppressAutoMirroring", &JobOptions::suppressAutoMirroring},
    {"AdvancedOptionsPostProcessorMirror", &JobOptions::mirror},
}};
constexpr std::array<JobIndex, 3> kPostProcessorIndexes{{
    {"AdvancedOptionsPostProcessorMirroring", &JobOptions::mirroring, items::kMirrorings.size()},
    {"AdvancedOptionsPostProcessorBackground", &JobOptions::background, items::kBackgrounds.size()},
    {"AdvancedOptionsPostProcessorRotation", &JobOptions::rotation, items::kRotations.size()},
}};

const JobIndex* findJobIndex(std::string_view key) {
    for (const JobIndex& index : kBatchIndexes)
        if (key == index.key) return &index;
    for (const JobIndex& index : kPostProcessorIndexes)
        if (key == index.key) return &index;
    return nullptr;
}

class Writer {
  public:
    void line(std::string_view text) {
        text_ += text;
        text_ += "\r\n";
    }
    // An index as a printed number shows it: a blank for the sign, the digits, a blank.
    void index(int value) { line(" " + std::to_string(value) + " "); }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// One reading pass: a key line and the value lines of its key. Returns false when the reading
// has to end.
class Reader {
  public:
    Reader(std::istream& in, SettingsWindowModel& settings, MainWindowModel& mainWindow)
        : lines_(in), settings_(settings), main_(mainWindow) {}

    bool atEnd() const { return lines_.atEnd(); }
    bool pass();

  private:
    bool readIndex(const JobIndex& target);
    bool readPathList();

    LineReader lines_;
    SettingsWindowModel& settings_;
    MainWindowModel& main_;
};

bool Reader::pass() {
    const std::optional<std::string> key = lines_.next();
    if (!key) return false;
    JobOptions& shown = main_.jobOptions();

    if (*key == kCustomSavePath) {
        const std::optional<std::string> value = lines_.next();
        if (!value) return false;
        settings_.setCustomSavePath(*value);
    } else if (*key == kDefaultSettings) {
        const std::optional<std::string> value = lines_.next();
        if (!value) return false;
        main_.setDefaultLayer(*value);
    } else if (*key == kSavePathOption) {
        const std::optional<std::string> value = lines_.next();
        if (!value) return false;
        // Any other value selects nothing: the selection stays as it was.
        if (const SavePathOption option = savePathOptionOf(*value); option != SavePathOption::None)
            settings_.selectSavePathOption(option);
    } else if (*key == kCustomPathList) {
        if (!readPathList()) return false;
    } else if (*key == kDisableLogging) {
        shown.disableLogging = true;
    } else if (*key == kDisablePostProcessor) {
        shown.disablePostProcessor = 1;
    } else if (*key == kOutputFile) {
        const std::optional<std::string> value = lines_.next();
        if (!value) return false;
        // The output box's own change removes double quotes.
        shown.outputFile = withoutDoubleQuotes(*value);
    } else if (*key == kWebMap) {
        shown.webMap = true;
    } else if (*key == kWebMapFolder) {
        const std::optional<std::string> value = lines_.next();
        if (!value) return false;
        shown.webMapFolder = withoutDoubleQuotes(*value);
    } else {
        for (std::size_t i = 0; i < kSettingsOptionCount; ++i) {
            if (*key != kSettingsOptions[i].key) continue;
            const auto option = static_cast<SettingsOption>(i);
            settings_.setOption(option, true);
            if (option == SettingsOption::CustomPathNoSaving) {
                settings_.history().clear();
                main_.customPathItems().clear();
            }
        }
        for (const JobFlag& flag : kPostProcessorFlags)
            if (*key == flag.key) shown.*flag.field = true;
        for (std::size_t i = 0; i < kKeptChoiceCount; ++i)
            if (*key == kKeptChoiceKeys[i]) settings_.setChoice(static_cast<KeptChoice>(i), true);
        if (const JobIndex* index = findJobIndex(*key); index != nullptr && !readIndex(*index)) return false;
        // A line that matches no key (a key of another version, a stray value) is passed over.
    }
    // After every pass the main window's job options are copied into the saved copies, as "Save
    // Advanced options" does; its write does nothing while the file is being read.
    main_.savedJobOptions() = main_.jobOptions();
    return true;
}

bool Reader::readIndex(const JobIndex& target) {
    const std::optional<std::string> value = lines_.next();
    if (!value) return false;
    const std::optional<int> index = readRoundedNumber(*value, true);
    // Not a number, or no item of the list.
    if (!index || *index < 0 || *index >= static_cast<int>(target.itemCount)) return false;
    main_.jobOptions().*target.field = *index;
    return true;
}

bool Reader::readPathList() {
    settings_.history().clear();
    const std::optional<std::string> countLine = lines_.next();
    if (!countLine) return false;
    // The count is the line's numeric value (its leading number; 0 without one), and the paths
    // are read for k = 1 up to it. A count beyond the lines that follow ends the reading at the end
    // of the file; nothing is set aside for it in advance.
    const double count = leadingValue(trimSpaces(*countLine));
    const std::uint64_t paths = count < 1.0       ? 0
                                : count >= 0x1p62 ? std::uint64_t{1} << 62
                                                  : static_cast<std::uint64_t>(count);
    const bool loading = !settings_.option(SettingsOption::CustomPathNoLoading);
    for (std::uint64_t k = 0; k < paths; ++k) {
        std::optional<std::string> path = lines_.next();
        if (!path) return false;
        if (!loading) continue;
        main_.customPathItems().push_back(*path);
        settings_.history().append(std::move(*path));
    }
    return true;
}

} // namespace

std::string settingsFileText(const SettingsWindowModel& settings, const MainWindowModel& mainWindow) {
    Writer out;
    out.line(kCustomSavePath);
    out.line(settings.customSavePath());
    out.line(kDefaultSettings);
    out.line(mainWindow.defaultLayer());
    out.line(kSavePathOption);
    if (settings.savePathOption() != SavePathOption::None)
        out.line(savePathOptionWord(settings.savePathOption()));
    for (std::size_t i = 0; i < kSettingsOptionCount; ++i)
        if (settings.option(static_cast<SettingsOption>(i))) out.line(kSettingsOptions[i].key);

    const std::vector<std::string>& paths = settings.history().entries();
    out.line(kCustomPathList);
    out.line(std::to_string(paths.size()));
    for (const std::string& path : paths)
        out.line(trimSpaces(path));

    const JobOptions& saved = mainWindow.savedJobOptions();
    if (saved.disableLogging) out.line(kDisableLogging);
    // Only a tick counts; the greyed state (post processor missing) is not kept.
    if (saved.disablePostProcessor == 1) out.line(kDisablePostProcessor);
    for (const JobIndex& index : kBatchIndexes) {
        if (saved.*index.field < 1) continue;
        out.line(index.key);
        out.index(saved.*index.field);
    }
    if (!saved.outputFile.empty()) {
        out.line(kOutputFile);
        out.line(saved.outputFile);
    }
    if (saved.webMap) out.line(kWebMap);
    if (!saved.webMapFolder.empty()) {
        out.line(kWebMapFolder);
        out.line(saved.webMapFolder);
    }
    for (const JobFlag& flag : kPostProcessorFlags)
        if (saved.*flag.field) out.line(flag.key);
    for (const JobIndex& index : kPostProcessorIndexes) {
        if (saved.*index.field < 1) continue;
        out.line(index.key);
        out.index(saved.*index.field);
    }
    // Last, so that a file without them reads and writes as before.
    for (std::size_t i = 0; i < kKeptChoiceCount; ++i)
        if (settings.choice(static_cast<KeptChoice>(i))) out.line(kKeptChoiceKeys[i]);
    return out.take();
}

std::string writeSettingsFile(const std::filesystem::path& file, std::string_view text) {
    return interface_platform::writeFileWhole(file, text);
}

std::string settingsWriteWarning(const std::filesystem::path& file, std::string_view reason) {
    std::error_code error;
    const std::filesystem::path shown = std::filesystem::absolute(file, error);
    return "Warning: could not save the settings to " + (error ? file : shown).string() +
           "\rCause: " + std::string(reason) + "\rThe settings file was left as it was.";
}

void readSettings(std::istream& in, SettingsWindowModel& settings, MainWindowModel& mainWindow) {
    Reader reader(in, settings, mainWindow);
    while (!reader.atEnd())
        if (!reader.pass()) return;
}

void loadsettingsfile(const std::filesystem::path& file, SettingsWindowModel& settings,
                      MainWindowModel& mainWindow) {
    if (interface_platform::FileExists(file.string())) {
        settings.setCurrentlyLoading(true);
        std::ifstream in(interface_platform::existingNameNoCase(file.string()), std::ios::binary);
        // A file that cannot be opened ends the reading like any other reading error.
        if (in) readSettings(in, settings, mainWindow);
    }
    settings.setCurrentlyLoading(false);
}

} // namespace ravelin
