; Kind: accepted: PrivilegesRequired=none
; Compiler: compiled
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
PrivilegesRequired=none
