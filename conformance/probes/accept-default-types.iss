; Kind: accepted: full, compact and custom types without a [Types] section
; Compiler: compiled
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Components]
Name: main; Description: Main; Types: full compact custom
Name: extra; Description: Extra; Types: full
