// How a data file is named to the engineer: in the main window's caption, the Save As title and
// the message after opening.
#pragma once

#include <QString>

// The file name without its folder. A file of the older layout (extension ".kvd", any case) loses
// everything from its first "." on; a name longer than one character starts with a capital, so
// wall.kv4d shows as Wall.kv4d and old.kvd as Old.
QString DisplayName(const QString& file_name);

// "KORVAL 2013.4.13 - " and the display name of the data file.
QString MainCaption(const QString& file_name);
