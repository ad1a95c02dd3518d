; Kind: an unknown lzma level
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
Compression=lzma/extreme
