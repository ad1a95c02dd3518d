; Kind: a constant 6.4 no longer knows
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Run]
Filename: "{app}\x.exe"; Parameters: "{hwnd}"
