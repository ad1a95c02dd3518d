; Kind: accepted: StatusMsg in [UninstallRun]
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[UninstallRun]
Filename: "{app}\x.exe"; StatusMsg: "Removing"; RunOnceId: "x"
