; Kind: a zip level out of range
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
Compression=zip/10
