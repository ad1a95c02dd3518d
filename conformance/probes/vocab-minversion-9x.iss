; Kind: a MinVersion with a Windows 9x part
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
MinVersion=4.0,6.1
