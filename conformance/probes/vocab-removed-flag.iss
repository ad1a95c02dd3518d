; Kind: a flag 6.4 no longer takes
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Icons]
Name: "{group}\My"; Filename: "{app}\x.exe"; Flags: foldershortcut
