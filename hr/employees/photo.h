// The employee photo's file handling, apart from its window.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace hr::emp {

// The largest photo file taken.
inline constexpr qint64 kPhotoLimit = 10 << 20;
// The bytes of a PNG or JPEG file, exactly as they are in the file; nullopt
// (with the reason) for a file that cannot be read, is over kPhotoLimit
// (refused before it is read) or is no such picture.
std::optional<QByteArray> readPicture(const QString& path, QString* error);
// What the photo window's "..." asks for a file with (a file dialog; tests
// put an answer here).
std::function<QString(QWidget*, const QString&)>& photoFileChooser();

}  // namespace hr::emp
