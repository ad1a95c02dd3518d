; Kind: how the preprocessor reads backslashes in strings
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
#if Len("a\tb") == 3
  #error C-style escapes
#endif
#if Len("a\tb") == 4
  #error Pascal-style strings
#endif
