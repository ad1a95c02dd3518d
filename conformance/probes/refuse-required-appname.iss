; Kind: required [Setup] directive AppName
; Compiler: file: Required [Setup] section directive "AppName" not specified.
[Setup]
AppVersion=1
DefaultDirName={autopf}\My
