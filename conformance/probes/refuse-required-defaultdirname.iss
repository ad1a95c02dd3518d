; Kind: required [Setup] directive DefaultDirName
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
