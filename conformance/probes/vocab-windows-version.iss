; Kind: a Windows version that is none
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
MinVersion=abc
