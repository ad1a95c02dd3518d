; LF only, as git checkouts on Linux have it
[Setup]
AppName=Lf

[Files]
Source: "a.txt"; DestDir: "{app}"
