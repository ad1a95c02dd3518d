; Kind: an unknown architecture identifier
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
ArchitecturesAllowed=x64compatble
