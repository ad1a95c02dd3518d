; Windows-1252 without a mark
[Setup]
AppName=Café € “dash”

[Files]
Source: "a.txt"; DestDir: "{app}"
