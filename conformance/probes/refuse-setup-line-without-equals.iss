; Kind: a [Setup] line without =
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
AppPublisher
