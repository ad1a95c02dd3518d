; Kind: PrivilegesRequired=asis
; Compiler: line 7: Value of [Setup] section directive "PrivilegesRequired" is invalid.
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
PrivilegesRequired=asis
