; Kind: a source file that does not exist
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Source: "no-such-file.exe"; DestDir: "{app}"
