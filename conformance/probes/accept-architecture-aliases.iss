; Kind: accepted: x64 and x86 as deprecated architecture aliases (warned)
; Compiler: compiled
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
ArchitecturesAllowed=x86 x64
ArchitecturesInstallIn64BitMode=x64
