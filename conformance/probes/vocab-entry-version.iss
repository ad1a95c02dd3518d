; Kind: an entry MinVersion that is no version
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; MinVersion: abc
