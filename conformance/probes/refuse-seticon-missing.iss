; Kind: a file named by a directive does not exist (SetupIconFile)
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
SetupIconFile=no-such-icon.ico
