; Kind: an unknown entry parameter
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Sorce: "compiler:Default.isl"; DestDir: "{app}"
