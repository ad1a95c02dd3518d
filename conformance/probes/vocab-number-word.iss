; Kind: a number directive with a word
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
DiskClusterSize=big
