// The stack's buttons and the selections they leave, alone and with the layer editor behind them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/layer_editor.h"
#include "editor/render_stack.h"

namespace ravelin {
namespace {

// Runs the stack's buttons twice: first on a bare stack, then with the layer editor loading
// whatever gets selected. The bare fixture records the selected index each time the stack calls
// its selection handler, so a test can tell a button that loads an entry from one that leaves the
// controls alone. In the second fixture the same calls show up in the editor's controls, and an
// entry's text is rewritten in full form once it has been selected.
class RenderStackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stack.setSelectionHandler([this] {
            loads.push_back(stack.selectedIndex());
            // The handler must find the lock open, or a load started from here could be taken for
            // a change made during another load.
            EXPECT_FALSE(lock.isSet());
        });
    }

    void fill(std::vector<std::string> texts, int selected) {
        for (std::string& text : texts)
            stack.append(std::move(text));
        stack.select(selected);
        // Filling the stack may call the handler too; the record starts empty so that it holds
        // just what the tested button caused.
        loads.clear();
    }

    LoadLock lock;
    RenderStack stack{lock};
    std::vector<int> loads;
};

TEST_F(RenderStackTest, MoveUpSwapsAndSelectsTheMovedEntry) {
    fill({"a", "b", "c"}, 2);
    stack.moveUp();
    EXPECT_EQ(stack.entries(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(stack.selectedIndex(), 1);
    EXPECT_EQ(loads, std::vector<int>{1});
}

TEST_F(RenderStackTest, MoveDownSwapsAndSelectsTheMovedEntry) {
    fill({"a", "b", "c"}, 0);
    stack.moveDown();
    EXPECT_EQ(stack.entries(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(stack.selectedIndex(), 1);
    EXPECT_EQ(loads, std::vector<int>{1});
}

struct NoOpCase {
    const char* name;
    std::vector<std::string> entries;
    int selected;
    // A pointer to the member function, so that one test body can run different buttons.
    void (RenderStack::*operation)();
};

// Both bases are needed: the fixture brings the stack and its record, the interface brings
// GetParam().
class RenderStackNoOp : public RenderStackTest, public ::testing::WithParamInterface<NoOpCase> {};

TEST_P(RenderStackNoOp, ChangesNothing) {
    fill(GetParam().entries, GetParam().selected);
    (stack.*GetParam().operation)();
    EXPECT_EQ(stack.entries(), GetParam().entries);
    EXPECT_EQ(stack.selectedIndex(), GetParam().selected);
    // An unchanged stack is not enough: a needless load would also reload the controls, so the
    // handler must stay silent.
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(lock.isSet());
}

INSTANTIATE_TEST_SUITE_P(Stack, RenderStackNoOp,
                         ::testing::Values(NoOpCase{"MoveUpFirst", {"a", "b"}, 0, &RenderStack::moveUp},
                                           NoOpCase{"MoveDownLast", {"a", "b"}, 1, &RenderStack::moveDown},
                                           NoOpCase{"MoveUpSingle", {"a"}, 0, &RenderStack::moveUp},
                                           NoOpCase{"MoveDownSingle", {"a"}, 0, &RenderStack::moveDown},
                                           NoOpCase{"DeleteSingle", {"a"}, 0, &RenderStack::remove}),
                         [](const ::testing::TestParamInfo<NoOpCase>& test) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(test.param.name);
                         });

TEST_F(RenderStackTest, DeleteSelectsTheFollowingOrTheNewLastEntry) {
    fill({"a", "b", "c"}, 2);
    stack.remove();
    EXPECT_EQ(stack.entries(), (std::vector<std::string>{"a", "b"}));
    // Index 2 is gone with its entry, so the selection falls back to the new last one, 1.
    EXPECT_EQ(stack.selectedIndex(), 1);

    stack.append("c");
    stack.select(0);
    loads.clear();
    stack.remove();
    EXPECT_EQ(stack.entries(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(stack.selectedIndex(), 0);
    // The selected index is 0 before and after, yet another entry now stands there, so the handler
    // has to run all the same.
    EXPECT_EQ(loads, std::vector<int>{0});
}

TEST_F(RenderStackTest, InsertNewAndDuplicateAppendWithoutLoading) {
    fill({"a", "b"}, 0);
    stack.insertNew("default");
    // Copies the selected "a", not the "default" that was just appended, and puts the copy at the
    // end.
    stack.duplicate();
    EXPECT_EQ(stack.entries(), (std::vector<std::string>{"a", "b", "default", "a"}));
    EXPECT_EQ(stack.selectedIndex(), 0);
    EXPECT_TRUE(loads.empty());
}

TEST_F(RenderStackTest, SelectionOutsideTheStackIsIgnored) {
    fill({"a"}, 0);
    stack.select(1);
    stack.select(-1);
    EXPECT_EQ(stack.selectedIndex(), 0);
    EXPECT_TRUE(loads.empty());
}

class StackWithEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        editor.setWorldItems({"World1", "World2", "World3", "Custom"});
        editor.startUp("folder \"World1\" name \"top\" ");
        editor.stack().append("folder \"World2\" name \"middle\" oblique ");
        editor.stack().append("folder \"World3\" name \"bottom\" night ");
    }

    std::string shownName() const { return editor.controls().text(Field::MapName); }

    LayerEditor editor;
};

TEST_F(StackWithEditorTest, MovingUpShowsTheMovedEntry) {
    // Selecting loads "bottom" into the controls; moving it up then swaps it with "middle" and
    // must keep it shown.
    editor.stack().select(2);
    editor.stack().moveUp();
    EXPECT_EQ(editor.stack().selectedIndex(), 1);
    EXPECT_EQ(shownName(), "bottom");
    EXPECT_EQ(editor.controls().index(Choice::Time), 2);
    // "middle" was never selected, so its text is still the short one it was appended with,
    // although it changed places.
    EXPECT_EQ(editor.stack().entries()[2], "folder \"World2\" name \"middle\" oblique ");
}

TEST_F(StackWithEditorTest, DeletingShowsTheNewlySelectedEntry) {
    editor.stack().select(0);
    editor.stack().remove();
    EXPECT_EQ(shownName(), "middle");
    // Removing entry 0 makes "middle" the selected one, and loading it fills in the parts its
    // short text left out: north and automirror.
    EXPECT_EQ(editor.stack().selectedText(), "folder \"World2\" name \"middle\" oblique north automirror ");
}

TEST_F(StackWithEditorTest, DuplicateIsIndependentOfItsSource) {
    // Selecting first brings the entry into its full form, so the copy made next is in that form
    // as well.
    editor.stack().select(1);
    editor.stack().duplicate();
    ASSERT_EQ(editor.stack().size(), 4U);
    EXPECT_EQ(editor.stack().entries()[3], editor.stack().entries()[1]);
    // A changed control is written into the selected entry 1; the copy at 3 must keep its text.
    editor.setCheck(Check::Cave, true);
    EXPECT_NE(editor.stack().entries()[1], editor.stack().entries()[3]);
    EXPECT_EQ(editor.stack().entries()[3], "folder \"World2\" name \"middle\" oblique north automirror ");
}

TEST_F(StackWithEditorTest, InsertNewKeepsTheShownEntry) {
    editor.stack().select(0);
    editor.stack().insertNew("world 1 normal north");
    EXPECT_EQ(editor.stack().selectedIndex(), 0);
    EXPECT_EQ(shownName(), "top");
    // The new entry is not selected, so it is never loaded and keeps the given text letter for
    // letter.
    EXPECT_EQ(editor.stack().entries().back(), "world 1 normal north");
}

} // namespace
} // namespace ravelin
