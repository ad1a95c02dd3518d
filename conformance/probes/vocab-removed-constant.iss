; Kind: a constant 6.4 no longer knows
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Run]
Filename: "{app}\x.exe"; Parameters: "{hwnd}"
