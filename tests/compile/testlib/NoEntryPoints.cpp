// A shared library under the compiler's file name that exports none of its entry points.

extern "C" __attribute__((visibility("default"))) int NotACompiler()
{
    return 0;
}
