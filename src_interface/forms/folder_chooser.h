#pragma once
// The "Browse…" buttons beside the path boxes: a folder dialog, and the caption and width they
// share.

#include <QString>

class QWidget;

namespace ravelin::forms {

inline constexpr const char* kBrowseCaption = "Browse\u2026";
inline constexpr int kBrowseWidth = 68;

// Asks for a folder, starting at `start` when it is one (else at the home folder); an empty text
// when the dialog was cancelled.
QString chooseFolderIn(QWidget* parent, const QString& start);

} // namespace ravelin::forms
