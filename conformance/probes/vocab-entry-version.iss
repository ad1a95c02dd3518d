; Kind: an entry MinVersion that is no version
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; MinVersion: abc
