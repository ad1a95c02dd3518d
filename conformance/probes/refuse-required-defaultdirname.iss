; Kind: required [Setup] directive DefaultDirName
[Setup]
AppName=My
AppVersion=1
