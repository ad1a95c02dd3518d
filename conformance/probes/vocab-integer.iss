; Kind: a whole number that is none
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Icons]
Name: "{group}\My"; Filename: "{app}\x.exe"; IconIndex: abc
