// Allocations that the system libraries below Qt keep for the life of the process; the leak
// checker reads this list from every test program.
extern "C" const char *__lsan_default_suppressions();

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n";
}
