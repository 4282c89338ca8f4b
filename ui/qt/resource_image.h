// Loading the program's compiled-in pictures without the image-format plugins.
#pragma once

#include <QPixmap>
#include <QString>

namespace kessor {

// The picture stored at `resource` in the named format ("bmp", "png"). The
// format is named and not guessed: guessing makes the toolkit load every
// image-format plugin it has, several milliseconds of start-up, to ask each
// whether it reads the file.
QPixmap ResourcePixmap(const QString& resource, const char* format);

}  // namespace kessor
