; Kind: a type no [Types] entry declares
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Types]
Name: mine; Description: Mine
[Components]
Name: main; Description: Main; Types: full
