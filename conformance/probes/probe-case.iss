; Kind: whether preprocessor names ignore case
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
#define Lower 1
#ifdef LOWER
  #error names ignore case
#endif
#ifdef ver
  #error builtin names ignore case
#endif
AppPublisher={#lower}
