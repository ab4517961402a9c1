#pragma once
// The layer editor: the main window's controls for one layer, bound to the selected entry of the
// render stack.
//
// Every change of a control runs that control's change handler, which rewrites the selected entry
// from all controls (`writeleveloptions`). Selecting an entry reads it back: its text is cut into
// tokens and `loadleveloptions` resets the controls and applies the tokens. Handlers run inside the
// change that set them off, so a reset or a load causes a cascade of rewrites; the last one reflects
// the final state of the controls. Setting a control to the value it already has is no change.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/layer_controls.h"
#include "editor/load_lock.h"
#include "editor/render_stack.h"

namespace ravelin {

// The message of a reset that could not be completed.
inline constexpr std::string_view kResetWarning = "Warning: Could not reset settings";

class LayerEditor {
  public:
    // The handlers of the world list, the custom path box and the map name box, and the map name
    // proposed at start-up, come with the world list and its naming rules. An empty handler does
    // what the editor does on its own: the world list enables the custom path box only for the last
    // entry and, unless the load lock is set, rewrites the entry; the two boxes rewrite the entry.
    struct WorldHandlers {
        std::function<void(LayerEditor&)> worldListClicked;
        std::function<void(LayerEditor&)> customPathChanged;
        std::function<void(LayerEditor&)> mapNameChanged;
        // Start-up, when the map name is still empty: propose one for the selected world.
        std::function<void(LayerEditor&)> fillEmptyMapName;
    };

    LayerEditor();
    LayerEditor(const LayerEditor&) = delete;
    LayerEditor& operator=(const LayerEditor&) = delete;

    const LayerControls& controls() const { return controls_; }
    RenderStack& stack() { return stack_; }
    const RenderStack& stack() const { return stack_; }
    LoadLock& loadLock() { return lock_; }
    const LoadLock& loadLock() const { return lock_; }
    // The tokens of the entry being read back.
    const std::vector<std::string>& tokens() const { return tokens_; }

    void setWorldHandlers(WorldHandlers handlers) { handlers_ = std::move(handlers); }
    const WorldHandlers& worldHandlers() const { return handlers_; }
    // Receives the texts of warnings that the window shows in a message box.
    void setWarningHandler(std::function<void(std::string_view)> handler) { warn_ = std::move(handler); }

    // Control changes, made by the user or by code; each change runs the control's handler.
    void setCheck(Check check, bool ticked);
    // Refused (false, nothing changes) for an index outside the list other than -1.
    bool setChoice(Choice choice, int index);
    void setText(Field field, std::string text);
    // Enabling the custom path box is no change of a value and runs no handler.
    void setCustomPathEnabled(bool enabled) { controls_.customPathEnabled = enabled; }
    // A click on a world entry: selects it and runs the world list's handler, also when it was
    // selected already.
    bool clickWorld(int index);
    // The entries of the world list, "Custom" last. Selects nothing and runs no handler. Until the
    // saves folder is listed the list holds "Custom" alone.
    void setWorldItems(std::vector<std::string> items);

    // Builds the layer text from the controls, stores it in the selected entry (if any) and clears
    // the load lock.
    void writeleveloptions();
    // Sets every control to its default under the load lock. When a step fails, shows the reset
    // warning, leaves the remaining controls as they are and the lock set; returns false.
    bool resetleveloptions();
    // Resets the controls and applies the tokens.
    void loadleveloptions();
    // The stack's selection handler (the lock is tested by the stack): tokenize the selected entry
    // and load it.
    void loadSelectedEntry();

    // Steps of the main window's start-up that involve the stack: the default layer becomes the
    // only entry, is selected, read back and rewritten; then the map name and the custom path box
    // are settled for the selected world.
    void startUp(const std::string& defaultLayer);

    // A picker's confirmed list: the filter text, and "show only" in place of "show all".
    void confirmLayerFilter(std::string list);
    void confirmBlockFilter(std::string list);

    // The editor's own handlers, for world handlers that extend them.
    void defaultWorldListHandler();

  private:
    enum class Control { Check, Choice, Text };
    void controlChanged(Control kind, std::size_t id);
    void runWorldListHandler();
    void applyToken(std::size_t position);
    std::string_view tokenAt(std::size_t position) const;
    void readFilterList(Field field, std::size_t countPosition);
    void readChunkRange(std::size_t position, bool spaced);
    void warn(std::string_view text) const;

    LoadLock lock_;
    RenderStack stack_{lock_};
    LayerControls controls_;
    std::vector<std::string> tokens_;
    WorldHandlers handlers_;
    std::function<void(std::string_view)> warn_;
    // Counts of control changes: in all, and at the last rewrite. A load that changed a control
    // ends with a rewrite even when the lock kept a handler from making one.
    unsigned long changes_ = 0;
    unsigned long changesAtLastWrite_ = 0;
};

} // namespace ravelin
