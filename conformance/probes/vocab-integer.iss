; Kind: a whole number that is none
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Icons]
Name: "{group}\My"; Filename: "{app}\x.exe"; IconIndex: abc
