#pragma once
// `--paths`: where this copy of the program keeps its settings and finds its data, for a user (or a package
// test) to see at a glance which files are used.
#include <QString>

QString ProgramPathsReport();

// With `--paths` among the arguments: prints the report to standard output (needing no display) and returns
// true; the caller then ends. Called before the application object exists.
bool PrintPathsWhenAsked(int& argc, char** argv);
