#pragma once
// The custom path history: the custom world paths the user has rendered, kept in two parallel
// lists with the same entries in the same order, the settings window's `custompathlist` and the
// item list of the main window's custom path box. Every operation here changes both lists at the
// same index. The settings file stores the settings window's list.
//
// The main window's list is passed to each operation; when it is missing or shorter than the
// operation needs, the operation stops where it would fail (the caller still writes the settings).

#include <string>
#include <vector>

namespace ravelin {

class CustomPathHistory {
  public:
    // The entries of `custompathlist`.
    const std::vector<std::string>& entries() const { return entries_; }
    // The selected entry, -1 when none is selected.
    int selectedIndex() const { return selected_; }
    // The text of `custompathinput`, which edits the selected entry.
    const std::string& input() const { return input_; }

    // Filling and emptying the settings window's list alone (reading the settings file); the
    // selection is cleared.
    void clear();
    void append(std::string path);

    // A click on an entry: selects it and copies its text into the input box. An index outside
    // the list is ignored.
    void click(int index, std::vector<std::string>* mainList);
    // A change of the input box: double quotes are removed; a text that ends with "/" or "\" is
    // left to be finished; otherwise the selected entry of both lists becomes the text, and with no
    // entry selected the box is emptied (text can only be typed into a selected entry).
    void editInput(std::string text, std::vector<std::string>* mainList);

    // The history buttons. Each returns whether the settings file is to be written afterwards:
    // Move up on the first entry and Move down on the last one do nothing at all; the others write
    // also when nothing was selected or the operation stopped on an error.
    bool moveUp(std::vector<std::string>* mainList);
    bool moveDown(std::vector<std::string>* mainList);
    bool remove(std::vector<std::string>* mainList);
    bool duplicate(std::vector<std::string>* mainList);

  private:
    void swapWithNext(std::size_t first, std::vector<std::string>& mainList);

    std::vector<std::string> entries_;
    int selected_ = -1;
    std::string input_;
};

// The text without any double-quote character.
std::string withoutDoubleQuotes(std::string text);
// The text ends with "/" or "\".
bool endsWithSeparator(const std::string& text);

} // namespace ravelin
