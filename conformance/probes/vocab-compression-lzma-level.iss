; Kind: an unknown lzma level
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
Compression=lzma/extreme
