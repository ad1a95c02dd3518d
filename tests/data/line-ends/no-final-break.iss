; no line break after the last line
[Setup]
AppName=NoFinalBreak

[Files]
Source: "a.txt"; DestDir: "{app}"