; Kind: a [Setup] line without a directive name
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
=oops
