#pragma once
// Windows whose controls stand at fixed places, enlarged by the user: the size they open with is
// the smallest, and the extra width and height go to the controls that hold lists, while the
// others keep their size and move along with the edge they stand by.

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace ravelin::forms {

class GrowingLayout {
  public:
    // How a control follows the extra room; values combine.
    enum Follow : unsigned {
        Stay = 0,
        MoveRight = 1u << 0,
        MoveDown = 1u << 1,
        GrowWide = 1u << 2,
        GrowTall = 1u << 3,
    };

    // The control at its place for the starting size (its geometry now).
    void add(QWidget* control, unsigned follow);
    // Places every control for the extra room over the starting size (negative counts as none).
    void apply(QSize extra) const;

  private:
    struct Entry {
        QWidget* control;
        QRect place;
        unsigned follow;
    };
    std::vector<Entry> entries_;
};

} // namespace ravelin::forms
