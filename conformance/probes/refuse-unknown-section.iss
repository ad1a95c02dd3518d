; Kind: a section the compiler does not know
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Bogus]
Whatever=1

