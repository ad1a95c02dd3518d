// The font and desktop libraries below Qt keep allocations for the life of the process; the
// panes load fonts, so the leak checker is told here as well as through LSAN_OPTIONS (which the
// test environment does not always pass on).

extern "C" const char *__lsan_default_suppressions();
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\n";
}
