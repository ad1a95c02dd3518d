; Kind: an unknown registry root
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Registry]
Root: HKXX; Subkey: "Software\My"
