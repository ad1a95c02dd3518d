; Kind: ia64 in an architecture list
; Compiler: line 7: Directive or parameter "ArchitecturesAllowed" expression error: Architecture identifier "ia64" is invalid.
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
ArchitecturesAllowed=x64compatible ia64
