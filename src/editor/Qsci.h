#pragma once
// The QScintilla headers the editor files use.

#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>
