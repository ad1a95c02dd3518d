; Kind: an unknown registry root
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Registry]
Root: HKXX; Subkey: "Software\My"
