; Kind: a directive set twice
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
AppName=Again
