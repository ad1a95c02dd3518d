; CR LF, as Windows editors write it
[Setup]
AppName=CrLf

[Files]
Source: "a.txt"; DestDir: "{app}"
