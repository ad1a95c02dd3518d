// The leak checker's suppressions, built into the test program: tests/lsan.supp reaches only
// processes started with LSAN_OPTIONS, and the tests that CTest starts do not get it. Keep the
// two lists alike.

extern "C" __attribute__((used)) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n";
}
