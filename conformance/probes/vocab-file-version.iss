; Kind: a file version of five numbers
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
VersionInfoVersion=1.2.3.4.5
