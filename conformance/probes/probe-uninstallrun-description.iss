; Kind: Description and postinstall in [UninstallRun]
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[UninstallRun]
Filename: "{app}\x.exe"; Description: "x"; RunOnceId: "x"
