; Kind: an unknown compression method
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
Compression=rar
