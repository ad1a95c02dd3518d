; Kind: a number out of its range
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
LZMANumFastBytes=1000
