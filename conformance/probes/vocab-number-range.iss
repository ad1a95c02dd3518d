; Kind: a number out of its range
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
LZMANumFastBytes=1000
