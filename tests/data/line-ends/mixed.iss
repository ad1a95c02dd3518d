; mixed line breaks
[Setup]
AppName=Mixed

[Files]
Source: "a.txt"; DestDir: "{app}"
