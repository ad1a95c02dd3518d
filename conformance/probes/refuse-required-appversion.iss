; Kind: required [Setup] directive AppVersion (or AppVerName)
; Compiler: not compiled yet
[Setup]
AppName=My
DefaultDirName={autopf}\My
