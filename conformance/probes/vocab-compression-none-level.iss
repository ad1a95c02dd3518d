; Kind: a level for no compression
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
Compression=none/1
