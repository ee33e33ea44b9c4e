#pragma once
// Where the program finds the data it ships with (voice packs, the help, the starter js.ini, plugins).
//
// One order, first match wins:
//   1. the program folder (ProgramDir(): js.ini's folder, where a user may drop a file of their own);
//   2. the folder of the executable (a build folder, or a copy unpacked anywhere);
//   3. the installed data folder, found relative to the executable (<prefix>/share/tickora for
//      <prefix>/bin/tickora), so a package installed under any prefix finds its files.
// The current directory is never searched.
#include <QString>
#include <QStringList>

// The folders of the order above, absolute, without duplicates, each ending in '/'.
QStringList DataFolders();

// The first existing file or folder <folder>/<relative> in DataFolders(); empty when none exists.
// relative must stay inside the folder: absolute names or ones that climb with ".." give empty.
QString FindDataFile(const QString& relative);

// The installed plugin folder (<prefix>/<libdir>/tickora), found relative to the executable.
QString InstalledPluginFolder();
