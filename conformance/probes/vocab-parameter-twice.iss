; Kind: a parameter given twice
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; DestDir: "{app}"
