#pragma once
// A push button whose caption wraps onto further lines when it is wider than the button, so that
// long captions fit the window's fixed layout. The text stays the caption as given.

#include <QPushButton>

namespace ravelin::forms {

class CaptionButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ravelin::forms
