; Kind: required [Setup] directive AppName
[Setup]
AppVersion=1
DefaultDirName={autopf}\My
