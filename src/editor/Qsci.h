#pragma once
// QScintilla's headers use the bare signals/slots keywords, which this project switches off
// (QT_NO_KEYWORDS); every editor file includes them through here.

#ifndef signals
#define signals Q_SIGNALS
#define VARNOOK_QSCI_SIGNALS
#endif
#ifndef slots
#define slots Q_SLOTS
#define VARNOOK_QSCI_SLOTS
#endif

#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>

#ifdef VARNOOK_QSCI_SIGNALS
#undef signals
#undef VARNOOK_QSCI_SIGNALS
#endif
#ifdef VARNOOK_QSCI_SLOTS
#undef slots
#undef VARNOOK_QSCI_SLOTS
#endif
