; Kind: a zip level out of range
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
Compression=zip/10
