; Kind: unbalanced parentheses in an architecture expression
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
ArchitecturesAllowed=(x64compatible
