; Kind: an unknown architecture identifier
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
ArchitecturesAllowed=x64compatble
