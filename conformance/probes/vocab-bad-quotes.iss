; Kind: a quoted value not closed
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Source: "compiler:Default.isl; DestDir: "{app}"
