; Kind: a number directive with a word
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
DiskClusterSize=big
