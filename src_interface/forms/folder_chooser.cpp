/*
 * Asks for a folder; an empty or missing start path, or one naming a plain file, gives way to the
 * home folder.
 */
#include "forms/folder_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace ravelin::forms {

QString chooseFolderIn(QWidget* parent, const QString& start) {
    const QString from = QFileInfo(start).isDir() ? start : QDir::homePath();
    return QFileDialog::getExistingDirectory(parent, "Ravelin G", from);
}

} // namespace ravelin::forms
